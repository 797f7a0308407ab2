# c
## g
prazo =
    { $n ->
        [1] 1 dia
       *[other] { $n } dias
    }
