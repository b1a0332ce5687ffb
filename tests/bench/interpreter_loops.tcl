# The interpreter benchmark's three loops, written as a Tcl programmer would, each in a proc (so
# that Tcl compiles it). interpreter_bench runs this with tclsh8.6 beside its own loops:
#   tclsh8.6 interpreter_loops.tcl [iterations]
# prints one line per loop: its name and its seconds.

proc arithmetic {n} {
    set counter 0
    while {$counter < $n} {
        incr counter
        set number [expr {$counter * 2 + 1}]
        set number [expr {$number + 0.5}]
    }
}

proc concatenation {n} {
    set counter 0
    while {$counter < $n} {
        incr counter
        set text "item $counter of 1000000"
        append text ";"
    }
}

proc add2 {a b} {
    return [expr {$a + $b}]
}

proc function {n} {
    set counter 0
    while {$counter < $n} {
        incr counter
        set number [add2 $counter 2]
    }
}

set iterations [expr {$argc > 0 ? [lindex $argv 0] : 1000000}]
foreach loop {arithmetic concatenation function} {
    set microseconds [lindex [time {$loop $iterations}] 0]
    puts "$loop [expr {$microseconds / 1e6}]"
}
puts done
