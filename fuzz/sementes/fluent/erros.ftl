a = { $x ->
    [f] { { "deep" } }
   *[other] { -term }
}
-t = x
c = y
    .attr = z
