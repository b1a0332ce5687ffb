# The interpreter benchmark's workloads, written as a Tcl programmer would, each in a proc (so
# that Tcl compiles it). interpreter_bench runs this with tclsh8.6 beside its own programs:
#   tclsh8.6 interpreter_loops.tcl [iterations [adds [primesBelow [scannedPieces
#                                   [keys [searches [lines]]]]]]]
# prints one line per workload: its name and its seconds.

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

proc building {adds} {
    set text ""
    set counter 0
    while {$counter < $adds} {
        incr counter
        append text "0123456789"
    }
    return [string length $text]
}

proc primes {limit} {
    set count 0
    set n 2
    while {$n < $limit} {
        set d 2
        set prime 1
        while {$d * $d <= $n} {
            if {$n % $d == 0} {
                set prime 0
                break
            }
            incr d
        }
        incr count $prime
        incr n
    }
    return $count
}

proc characters {text} {
    set found 0
    set position 0
    set length [string length $text]
    while {$position < $length} {
        if {[string index $text $position] eq ";"} {
            incr found
        }
        incr position
    }
    return $found
}

proc searching {text searches keys} {
    set total 0
    set counter 0
    while {$counter < $searches} {
        incr counter
        incr total [string first "key[expr {$counter * 7 % $keys}]=" $text]
    }
    return $total
}

proc formatting {n} {
    set counter 0
    while {$counter < $n} {
        incr counter
        set line [format "%.2f;%8.3f;%e;%g;%+06.1f" $counter [expr {$counter / 7.0}] \
                      [expr {$counter * 1000.5}] [expr {$counter / 3.0}] \
                      [expr {0 - $counter / 4.0}]]
        set pieces [split $line ";"]
    }
    return "[llength $pieces];[lindex $pieces 1]"
}

set iterations [expr {$argc > 0 ? [lindex $argv 0] : 1000000}]
set adds [expr {$argc > 1 ? [lindex $argv 1] : 100000}]
set primesBelow [expr {$argc > 2 ? [lindex $argv 2] : 200000}]
set scannedPieces [expr {$argc > 3 ? [lindex $argv 3] : 20000}]
set keys [expr {$argc > 4 ? [lindex $argv 4] : 2000}]
set searches [expr {$argc > 5 ? [lindex $argv 5] : 20000}]
set lines [expr {$argc > 6 ? [lindex $argv 6] : 100000}]
set scanned [string repeat "abcdefghi;" $scannedPieces]
set keyText ""
for {set i 1} {$i <= $keys} {incr i} {
    append keyText "key$i=[expr {$i * 3}];"
}
foreach {loop arguments} [list arithmetic $iterations concatenation $iterations \
                              function $iterations building $adds primes $primesBelow \
                              characters [list $scanned] \
                              searching [list $keyText $searches $keys] formatting $lines] {
    set microseconds [lindex [time {set result [$loop {*}$arguments]}] 0]
    puts "$loop [expr {$microseconds / 1e6}]"
}
puts done
