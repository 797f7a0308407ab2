# Sorvanta: textos del núcleo en español.
# Todos los idiomas tienen los mismos ids, en el mismo orden, con las mismas variables.
# Solo mensajes: sin términos, atributos ni funciones; los números llegan solo como argumentos.

## Países
pais-br = Brasil
pais-pt = Portugal
pais-es = España
pais-fr = Francia
pais-de = Alemania
pais-it = Italia
pais-ue = Otro país de la Unión Europea
pais-uk = Reino Unido
pais-us-ca = Estados Unidos (California)
pais-us = Estados Unidos (otros estados)
pais-ca = Canadá
pais-jp = Japón
pais-ar = Argentina
pais-mx = México
pais-co = Colombia
pais-outro = Otro país

## Autoridades de protección de datos
autoridade-br = ANPD, la Autoridad Nacional de Protección de Datos de Brasil (y, frente a empresas, consumidor.gov.br)
autoridade-pt = CNPD, la Comisión Nacional de Protección de Datos de Portugal
autoridade-es = AEPD, la Agencia Española de Protección de Datos
autoridade-fr = CNIL, la Commission nationale de l'informatique et des libertés
autoridade-de = la autoridad de protección de datos de tu estado federado (o el BfDI, la autoridad federal)
autoridade-it = Garante per la protezione dei dati personali
autoridade-ue = la autoridad de protección de datos de tu país (la lista está en el sitio web del Comité Europeo de Protección de Datos)
autoridade-uk = ICO, la Information Commissioner's Office
autoridade-us-ca = CPPA, la California Privacy Protection Agency
autoridade-us = la fiscalía general (Attorney General) de tu estado
autoridade-ca = OPC, la Office of the Privacy Commissioner of Canada (en Quebec, la Commission d'accès à l'information)
autoridade-jp = PPC, la Comisión de Protección de la Información Personal (個人情報保護委員会)
autoridade-ar = AAIP, la Agencia de Acceso a la Información Pública
autoridade-mx = la Secretaría Anticorrupción y Buen Gobierno (que asumió las funciones del antiguo INAI)
autoridade-co = SIC, la Superintendencia de Industria y Comercio
autoridade-outro = la autoridad de protección de datos o de defensa del consumidor de tu país

## Leyes: nombre completo, nota y sigla
lei-lgpd-nome = Ley General de Protección de Datos de Brasil (Ley n.º 13.709/2018)
lei-lgpd-nota = La LGPD fija 15 días para la respuesta completa a una solicitud de acceso (art. 19, II). Para borrar los datos o dejar de usarlos, exige una respuesta inmediata o la explicación del motivo (art. 18, § 4); la aplicación usa los mismos 15 días para avisarte de cuándo enviar un recordatorio. Solicitarlo es gratis (art. 18, § 5). Los datos que la empresa debe conservar por ley pueden quedarse, pero tiene que decir cuáles.
lei-gdpr-nome = Reglamento General de Protección de Datos de la Unión Europea (RGPD)
lei-gdpr-nota = La empresa tiene 1 mes para responder (art. 12.3), prorrogable otros 2 meses en casos complejos, con aviso dentro del primer mes. La solicitud es gratuita. Frente a la mercadotecnia directa, la oposición (art. 21.3) no admite negativa.
lei-uk-gdpr-nome = UK GDPR y Data Protection Act 2018 (Reino Unido)
lei-uk-gdpr-nota = Las mismas reglas que el RGPD: 1 mes para responder, prorrogable otros 2 en casos complejos. La solicitud es gratuita.
lei-ccpa-nome = California Consumer Privacy Act, modificada por la CPRA
lei-ccpa-nota = 45 días para borrar o informar, prorrogables una vez otros 45 con aviso; la solicitud de no vender ni compartir debe atenderse en un máximo de 15 días hábiles. Los corredores de datos registrados también responden a través de la plataforma DROP del gobierno de California, que envía una única solicitud a todos.
lei-eua-sigla = Leyes estatales de EE. UU.
lei-eua-nome = Leyes de privacidad de los estados de EE. UU. y políticas de retirada de los propios sitios
lei-eua-nota = Fuera de California, varios estados (como Virginia, Colorado, Connecticut y Texas) dan derecho a borrar los datos y a impedir su venta, con 45 días para responder. Incluso donde no hay ley, los sitios de búsqueda de personas suelen tener un formulario de retirada para cualquiera.
lei-pipeda-nome = Personal Information Protection and Electronic Documents Act (Canadá)
lei-pipeda-nota = 30 días para responder a una solicitud de acceso. La PIPEDA permite retirar el consentimiento y pedir la rectificación; en Quebec, la Ley 25 también da derecho a la supresión y a la desindexación.
lei-appi-nome = Ley de Protección de la Información Personal de Japón (個人情報保護法)
lei-appi-nota = La ley pide responder sin demora, sin fijar un número de días; la aplicación usa 14 días como referencia para el recordatorio. Las empresas que ceden listas de personas (名簿業者) deben dejar de hacerlo cuando la persona lo pide (opt-out) y están registradas ante la PPC.
lei-argentina-sigla = Ley 25.326
lei-argentina-nome = Ley 25.326 de Protección de los Datos Personales (Argentina)
lei-argentina-nota = 10 días corridos para el acceso (art. 14) y 5 días hábiles para rectificar o suprimir (art. 16). La solicitud es gratuita.
lei-mexico-nome = Ley Federal de Protección de Datos Personales en Posesión de los Particulares (México)
lei-mexico-nota = La empresa tiene 20 días para responder y otros 15 para cumplir lo que aceptó (derechos ARCO: acceso, rectificación, cancelación y oposición).
lei-colombia-sigla = Ley 1581
lei-colombia-nome = Ley 1581 de 2012 de Protección de Datos Personales (Colombia)
lei-colombia-nota = 10 días hábiles para consultas (acceso, art. 14) y 15 días hábiles para reclamos, como borrar o corregir (art. 15).
lei-generica-sigla = Ley local
lei-generica-nome = La ley de protección de datos de tu país
lei-generica-nota = Sin una ley que la aplicación conozca, la carta pide la retirada de los datos con base en la política de privacidad del sitio y en la ley aplicable, y la aplicación usa 30 días como referencia.

## Tipos de solicitud
tipo-exclusao = Borrar mis datos
tipo-acesso = Saber qué datos tienen sobre mí
tipo-oposicao = Dejar de venderlos o de usarlos para publicidad

## Plazos ($n es la cantidad)
prazo-corridos =
    { $n ->
        [1] 1 día
       *[other] { $n } días
    }
prazo-uteis =
    { $n ->
        [1] 1 día hábil
       *[other] { $n } días hábiles
    }
prazo-meses =
    { $n ->
        [1] 1 mes
       *[other] { $n } meses
    }

## Categorías del catálogo
categoria-busca-pessoas = Búsqueda de personas
categoria-corretor = Corredores de datos
categoria-credito = Agencias de crédito
categoria-telemarketing = Llamadas y publicidad
categoria-buscador = Buscadores
categoria-registro-publico = Procesos judiciales y registros públicos
categoria-vazamentos = Filtraciones de datos
categoria-conta = Cuentas a tu nombre

## Estado de un sitio
estado-site-a-conferir = Por revisar
estado-site-encontrado = Mis datos están ahí
estado-site-nao-encontrado = No los encontré
estado-site-pedido-feito = Solicitud hecha
estado-site-removido = Retirado

## Estado de una solicitud
estado-pedido-rascunho = Borrador (sin enviar)
estado-pedido-enviado = Enviada, en espera de respuesta
estado-pedido-em-andamento = En curso
estado-pedido-atendido = Atendida
estado-pedido-recusado = Rechazada

## Avisos
aviso-prazo-vencido = { $empresa }: el plazo terminó el { $data } sin solución. Envía un recordatorio o presenta una reclamación ante la autoridad.
aviso-vence-logo = { $empresa }: el plazo de respuesta termina el { $data }.
aviso-reconferir = { $site }: hace { $dias } días que se retiraron los datos. Los sitios como este suelen volver a publicarlos; revísalo.

## Consejos de la comprobación de contraseñas
senha-conselho-limpa = Esta contraseña no aparece en filtraciones conocidas. Eso no significa que sea segura: usa una contraseña larga, distinta en cada servicio, y la verificación en dos pasos.
senha-conselho-vazou = Esta contraseña ya se filtró y está en las listas que los estafadores prueban primero. Cámbiala en todos los servicios donde la uses, por una contraseña distinta en cada uno, y activa la verificación en dos pasos.

## Errores
erro-nao-e-relatorio = no es un informe: { $caminho }
erro-copia-invalida = el archivo no es una copia de Sorvanta ({ $mensagem })
erro-dados-mudando = otro programa estaba modificando el archivo de datos; inténtalo de nuevo

## Informe de la persona
relatorio-titulo = Solicitudes de privacidad · { $nome } · { $data }
relatorio-h1 = Solicitudes sobre los datos personales de { $nome }
relatorio-gerado = { $app } · generado el { $data } · { $pais }
relatorio-lei = Ley aplicable: { $lei }. Autoridad: { $autoridade }.
relatorio-pedidos = Solicitudes
relatorio-nenhum = No hay solicitudes registradas.
relatorio-col-empresa = Empresa
relatorio-col-pedido = Solicitud
relatorio-col-enviado = Enviada el
relatorio-col-prazo = Plazo
relatorio-col-situacao = Estado
relatorio-col-protocolo = Referencia y notas
relatorio-vencido = (vencido)
relatorio-sites = Sitios revisados
relatorio-col-site = Sitio
relatorio-col-data = Fecha
relatorio-col-pagina = Página
relatorio-rodape = Informe generado por la propia persona a partir de sus notas en la aplicación. Guarda también copias de los correos enviados y recibidos, que son la prueba de la solicitud.

## Inicio
inicio-sem-resposta = Sorvanta ya está abierto, pero no responde
