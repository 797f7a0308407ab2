# Textos de las pantallas de Sorvanta. Las frases del motor (países, leyes, plazos, catálogo, avisos) están en
# privacidade.ftl y privacidade-catalogo.ftl, que las pantallas también leen.

## Barra superior

tb-privado = Tus datos se quedan en este ordenador
tb-idioma = Idioma
tb-tema = Tema claro/oscuro
tb-minimizar = Minimizar
tb-maximizar = Maximizar
tb-fechar = Cerrar

## Menú lateral

nav-secoes = Secciones
nav-pessoa = Persona
nav-inicio = Inicio
nav-inicio-sub = Avisos y próximos pasos
nav-sites = Dónde están mis datos
nav-sites-sub = Sitios de tu país, con la retirada
nav-pedidos = Solicitudes
nav-pedidos-sub = Cartas enviadas y plazos
nav-pedidos-aguardando = { $n ->
    [1] 1 esperando respuesta
   *[other] { $n } esperando respuesta
}
nav-senha = Contraseña filtrada
nav-senha-sub = Comprueba sin enviar la contraseña
nav-pessoas = Personas
nav-pessoas-sub = Nombre, correos, teléfonos, país
nav-dicas = Cómo protegerte
nav-dicas-sub = Para que los datos no vuelvan
rail-versao = versión { $versao } · sitios revisados el { $data }

## Errores

err-vazio = Falta rellenar el nombre.
err-nao-existe = No encontramos ese registro. Puede que se haya borrado.
err-disco = No se pudo guardar en este ordenador ({ $mensagem }).
err-rede = No se pudo contactar con el servicio de contraseñas filtradas ({ $mensagem }). Comprueba la conexión a internet e inténtalo de nuevo.
err-endereco = Por seguridad, la aplicación solo abre las direcciones de su propio catálogo.

## Inicio

ini-titulo = Saca tus datos de donde no deberían estar
ini-lead = Buscadores de personas, listas de telemarketing, bases de datos vendidas y resultados de Google. La aplicación te muestra dónde buscar en tu país, prepara la solicitud conforme a la ley aplicable ({ $lei }) y, cuando vence el plazo, te avisa para que envíes un recordatorio.
ini-lei = la de tu país
ini-mandar-cobranca = Enviar recordatorio
ini-conferir = Revisar
ini-stat-com-dados = sitios con tus datos
ini-stat-aguardando = solicitudes en espera
ini-stat-removidos = retirados
ini-stat-sem-nada = revisados sin nada
ini-passo-1 = Busca tu nombre en los sitios de tu país
ini-passo-1-sub = La aplicación prepara la búsqueda en cada sitio. Marca dónde aparecen tus datos.
ini-passo-2 = Pide la retirada
ini-passo-2-sub = Con el formulario oficial del sitio o con la carta lista según la ley de tu país.
ini-passo-3 = Sigue el plazo
ini-passo-3-sub = La aplicación te avisa cuando la empresa se pasa del plazo y prepara el recordatorio.
ini-passo-4 = Revisa tus contraseñas
ini-passo-4-sub = Una contraseña filtrada abre las demás puertas. La comprobación no envía la contraseña.
ini-procurar = Buscar mis datos
ini-escrever = Escribir a una empresa

## Dónde están mis datos

sites-eyebrow = Dónde están mis datos · { $pais }
sites-titulo = { $n ->
    [1] 1 sitio que revisar
   *[other] { $n } sitios que revisar
}
sites-carregando = Cargando los sitios…
sites-lead = Pulsa "Buscar mi nombre" para abrir la búsqueda preparada en el navegador. Si aparecen tus datos, márcalo y pide la retirada por la vía oficial. La aplicación nunca rellena formularios ni envía nada por su cuenta.
sites-todos = Todos
sites-pendentes = Pendientes
sites-procurar-nome = Buscar mi nombre
sites-procurar = Buscar "{ $nome }"
sites-abrir-site = Abrir el sitio
sites-pagina-remocao = Página de retirada
sites-escrever = Escribir la solicitud
sites-registrar = Registrar la solicitud
sites-situacao = Situación
sites-pagina-label = Dirección de la página con tus datos (va en la carta)
sites-reaparece = Este sitio suele volver a publicar: la aplicación te recuerda revisarlo { $dias } días después de la retirada.
sites-outra-empresa = Escribir a otra empresa

## Carta de solicitud

carta-tipo-exclusao = Borrar mis datos
carta-tipo-acesso = Saber qué tienen sobre mí
carta-tipo-oposicao = Que dejen de vender mis datos y de enviarme publicidad
lingua-pt = Portugués
lingua-en = Inglés
lingua-es = Español
carta-dialogo = Solicitud
carta-titulo-site = Solicitud a { $site }
carta-titulo = Solicitud a una empresa
carta-sub = Revísala, envíala desde tu correo o pégala en el formulario del sitio, y regístrala aquí para que la aplicación siga el plazo.
carta-fechar = Cerrar
carta-o-que = Qué quieres
carta-empresa = Empresa o sitio
carta-empresa-ph = Nombre de la empresa
carta-para = Correo de privacidad de la empresa
carta-para-dica = Está en la política de privacidad del sitio ("delegado de protección de datos", "DPO" o "privacy").
carta-para-ph = privacidad@tiendaejemplo.es
carta-lei = Ley
carta-lingua = Idioma de la carta
carta-lingua-dica = La carta sale en portugués, inglés o español, los idiomas que las empresas suelen aceptar.
carta-incluir = Qué va en la carta para que encuentren tu registro
carta-incluir-dica = Incluye solo lo necesario. La carta indica que estos datos sirven únicamente para la solicitud.
carta-paginas = Páginas con tus datos
carta-prazo = Plazo de respuesta: { $prazo }. Si no responden: { $autoridade }.
carta-assunto = Asunto
carta-texto = Texto (se puede editar)
carta-copiado = Texto copiado. Pégalo en el correo o en el formulario del sitio.
carta-nao-copiou = No se pudo copiar; selecciona el texto y usa Ctrl+C.
carta-copiar = Copiar
carta-abrir-email = Abrir en mi correo
carta-preencha-email = Rellena el correo de la empresa
carta-rascunho = Guardar borrador
carta-ja-enviei = Ya la envié: seguir el plazo

## Recordatorio

cob-dialogo = Recordatorio
cob-titulo = Recordatorio a { $empresa }
cob-sub = Da 5 días a la empresa. Si no responde, presenta una reclamación ante la autoridad con la copia de la solicitud y del recordatorio.
cob-texto = Texto
cob-reclamacao = Reclamación: { $autoridade }.
cob-abrir-autoridade = Abrir el sitio de la autoridad
cob-copiado = Texto copiado.
cob-nao-copiou = No se pudo copiar.
cob-ja-enviei = Ya envié el recordatorio

## Solicitudes

ped-estado-rascunho = Borrador
ped-estado-enviado = Esperando respuesta
ped-estado-em-andamento = En curso
ped-estado-atendido = Atendida
ped-estado-recusado = Rechazada
ped-prazo-vencido = Plazo vencido
ped-eyebrow = Solicitudes · { $lei }
ped-titulo = Tus solicitudes y sus plazos
ped-titulo-vazio = Todavía no hay solicitudes
ped-lead = Registra cada solicitud el día en que la envíes. La aplicación calcula el plazo según la ley, te avisa cuando vence y prepara el recordatorio.
ped-enviado-em = enviada el { $data }
ped-nao-enviado = no enviada
ped-vencido = plazo vencido
ped-vence-em = vence el { $data }
ped-protocolo = Número de referencia
ped-enviado-label = Enviada el
ped-notas = Notas (respuesta de la empresa, petición de documentos…)
ped-cobrar = Enviar recordatorio
ped-cobrar-ultima = Enviar recordatorio (el último el { $data })
ped-reclamar = Reclamar ante la autoridad
ped-apagar = Borrar
ped-relatorio-salvo = Informe guardado en { $caminho }. Adjúntalo a la reclamación, junto con las copias de los correos.
ped-abrir = Abrir
ped-novo = Nueva solicitud
ped-salvar-relatorio = Guardar informe
ped-nome-relatorio = Solicitudes de privacidad - { $nome }.html

## Contraseña filtrada

senha-eyebrow = Contraseña filtrada
senha-titulo = ¿Ha aparecido esta contraseña en alguna filtración?
senha-lead = La aplicación calcula un resumen de la contraseña aquí, en el ordenador, y envía solo los 5 primeros caracteres de ese resumen al servicio Pwned Passwords. La contraseña nunca sale del ordenador y no se guarda.
senha-label = Contraseña
senha-esconder = Ocultar
senha-mostrar = Mostrar
senha-conferir = Comprobar
senha-vazou = { $vezes ->
    [1] Filtrada: apareció 1 vez
   *[other] Filtrada: apareció { $vezes } veces
}
senha-limpa = No aparece en las filtraciones conocidas
senha-rodape = Para ver en qué filtraciones apareció tu correo, usa Have I Been Pwned o Mozilla Monitor, que están en "Dónde están mis datos". Datos de contraseñas: Pwned Passwords, de Troy Hunt (https://haveibeenpwned.com/Passwords).

## Personas

pes-nova = Nueva persona
pes-comecar = Para empezar
pes-dados = Datos de la persona
pes-titulo-outra = ¿A quién más quieres proteger?
pes-titulo-primeira = ¿De quién son los datos que quieres sacar de internet?
pes-lead = La aplicación usa estos datos para preparar las búsquedas y las cartas. Se quedan solo en este ordenador; la carta lleva solo lo que marques.
pes-nome = Nombre completo
pes-outros = Otros nombres (opcional)
pes-outros-dica = Nombre de soltera, apodo, sin el segundo apellido: los sitios usan variantes.
pes-emails = Correos electrónicos
pes-telefones = Teléfonos
pes-um-por-linha = uno por línea
pes-enderecos = Ciudad o dirección
pes-enderecos-dica = Para comprobar que los perfiles son los correctos. En la carta, mejor solo la ciudad.
pes-pais = Dónde vive (decide la ley y los sitios)
pes-salvar-ver = Guardar y ver los sitios
pes-salvar = Guardar
pes-salvo = Guardado.
pes-apagar = Borrar a esta persona y todo lo suyo
pes-outra = Proteger a otra persona
pes-salvar-copia = Guardar copia
pes-copia-salva = Copia guardada en { $caminho }.
pes-trazer-copia = Importar una copia de otro ordenador
pes-copia-trazida = Copia importada.
pes-apagar-titulo = ¿Borrar a { $nome }?
pes-apagar-texto = Se borran la persona, los sitios anotados y las solicitudes. Los correos que ya enviaste no se ven afectados.
pes-importar-titulo = ¿Reemplazar los datos de este ordenador?
pes-importar-texto = Los datos de este ordenador se sustituirán por los de la copia. Si quieres, guarda antes una copia.
pes-cancelar = Cancelar
pes-apagar-botao = Borrar
pes-escolher-copia = Elegir la copia

## Cómo protegerte

dicas-titulo = Para que tus datos no vuelvan
dicas-lead = Retirar los datos es la mitad del trabajo. La otra mitad es dejar menos datos a partir de ahora.
dica-1-titulo = Da menos datos al registrarte
dica-1-texto = Tiendas, sorteos y aplicaciones piden DNI, teléfono y dirección por costumbre. Rellena solo lo obligatorio y rechaza el "acepto recibir ofertas de terceros".
dica-2-titulo = Un correo para registros
dica-2-texto = Usa un correo solo para tiendas y promociones. Cuando empiece a recibir estafas, sabrás de dónde vienen y no expones el principal.
dica-3-titulo = Una contraseña distinta en cada sitio
dica-3-texto = Las filtraciones ocurren. Con contraseñas distintas y verificación en dos pasos, la contraseña filtrada de un sitio no abre los demás.
dica-4-titulo = Perfil público con menos detalles
dica-4-texto = Fecha de nacimiento, ciudad, colegio y nombres de familiares en las redes ayudan a estafadores y buscadores de personas. Déjalos solo para amigos.
dica-5-titulo = Pregunta de dónde sacaron tus datos
dica-5-texto = Cuando te llame una empresa desconocida, pregúntale de dónde sacó tu número y pide la supresión según la ley. Está obligada a responder.
dica-6-titulo = Revisa de vez en cuando
dica-6-texto = Los buscadores de personas vuelven a publicar datos. La aplicación te recuerda revisar { $dias } días después de cada retirada.

## Ventanas de archivo

arq-relatorio-titulo = Guardar el informe como
arq-relatorio-filtro = Página (HTML)
arq-copia-titulo = Guardar la copia de tus datos
arq-copia-filtro = Copia de Sorvanta
arq-copia-nome = sorvanta-copia.json
arq-importar-titulo = Elige la copia de Sorvanta
