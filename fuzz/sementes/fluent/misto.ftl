a = Hi { $nome }, { "\u0041" } { 1.50 }
b =
    one
      two

    { $n ->
        [one] x
        [few] ⁨{ $n }⁩ y
       *[other] z
    }
