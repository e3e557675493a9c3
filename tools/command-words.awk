# Splits a command line into its words as a POSIX shell splits it, without
# running or expanding anything: the compile database's commands quote a path
# that holds a space (-I"/a b/Common") and escape the quotes of a string
# definition (-DNAME=\"text\"), so splitting them at every space loses such
# paths.
#
# Blanks outside quotes separate words; a backslash outside quotes keeps the
# character after it; single quotes keep everything up to the next one;
# double quotes keep everything up to the next one but a backslash before $,
# `, " or \, which stands for that character. Quotes only group: -I"a b"c is
# one word, a b c; "" is an empty word. $ and ` stay as they are (the build
# writes no expansion into a command), and a quote left open runs to the end
# of the line, where a shell would refuse the line.
#
# Other awk programs take command_words with `-f tools/command-words.awk`
# before their own file. Run alone with -v print_words=1, it prints the words
# of each input line, one per line.

# Fills words[1..n] with the words of `command` and returns n.
function command_words(command, words,    count, word, started, quote, rest, c) {
    count = 0
    word = ""
    started = 0
    quote = ""
    rest = command
    while (rest != "") {
        if (quote == "'") {
            if (index(rest, "'") == 0) { word = word rest; break }
            word = word substr(rest, 1, index(rest, "'") - 1)
            rest = substr(rest, index(rest, "'") + 1)
            quote = ""
        } else if (quote == "\"") {
            match(rest, /^[^"\\]*/)
            word = word substr(rest, 1, RLENGTH)
            rest = substr(rest, RLENGTH + 1)
            if (rest == "") break
            c = substr(rest, 2, 1)
            if (substr(rest, 1, 1) == "\"") {
                quote = ""
                rest = substr(rest, 2)
            } else if (c != "" && index("$`\"\\", c)) {
                word = word c
                rest = substr(rest, 3)
            } else {
                word = word "\\"
                rest = substr(rest, 2)
            }
        } else if (match(rest, /^[ \t]+/)) {
            if (started) words[++count] = word
            word = ""
            started = 0
            rest = substr(rest, RLENGTH + 1)
        } else {
            started = 1
            c = substr(rest, 1, 1)
            if (c == "'" || c == "\"") {
                quote = c
                rest = substr(rest, 2)
            } else if (c == "\\") {
                word = word substr(rest, 2, 1)
                rest = substr(rest, 3)
            } else {
                match(rest, /^[^ \t'"\\]+/)
                word = word substr(rest, 1, RLENGTH)
                rest = substr(rest, RLENGTH + 1)
            }
        }
    }
    if (started) words[++count] = word
    return count
}

print_words {
    print_count = command_words($0, print_list)
    for (print_index = 1; print_index <= print_count; print_index++) print print_list[print_index]
}
