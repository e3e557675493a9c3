# The include graph of the sources, as the build resolves it, and two
# questions asked of it (tools/include-graph.sh gathers the input files).
#
# Input files, in this order, tab-separated; paths are from the repository
# root except in the first:
#   1. units: tools/compile-alone.sh's table (a unit's absolute path, the
#      folder to compile in, the command as a shell would read it); a unit's
#      include folders are those of its command within the root (`root`, the
#      absolute path, from the environment's include_graph_root), -I before
#      -isystem, each in the command's order, as the compiler searches them
#      (tools/command-words.awk splits the command, given with -f before
#      this file);
#   2. sources: every .cpp and .h file;
#   3. includes: a file, then the name it includes as spelled ("x.h" or <x>);
#   4. declarations: a file, then a class or struct name it declares;
#   5. questions, one per line, as `mode` says:
#      - mode=at-risk: a header, then what it no longer provides, each as
#        spelled in the line taken away ("x.h", <x> or "class Name"). Prints
#        the units of the build and the headers that reach the header but none
#        of what it lost through any other include (those may have used a name
#        that came only that way), each after how many includes away it
#        reaches the header and a tab.
#      - mode=host: a header. Prints the header, a tab and the unit whose
#        flags compile it alone: a unit that reaches it, one of its own
#        folder first (a subsystem's own flags), its own unit (Foo.cpp for
#        Foo.h) first among those, then the nearest; a header no unit
#        includes takes a unit of its folder (or one below it) or of the
#        nearest folder above; none found, nothing after the tab.
#
# A name resolves as the compiler resolves it for a unit: "x.h" beside the
# including file first, then in each of the unit's include folders in order;
# <x> only in the include folders. A name found in no folder of the sources
# (the standard library, Boost, SDL...) is a node of its own, <x>, so that two
# files including <sstream> reach the same node. The units of tools/assets
# search their own folder before the root, so the graph is made once for each
# list of include folders that units use. An include inside #if counts as
# made, and a file is taken to make its includes before its own code: one
# that uses a name above the include that now brings it is not found.
#
# Lists of folders, files and nodes are kept one item a line: a path may
# hold a space ("Lib Extra/Wide.h"), never a line break, as every input is
# read by lines.

BEGIN { FS = "\t"; root = ENVIRON["include_graph_root"] }

FILENAME == ARGV[1] { unit_search[from_root($1)] = search_id(include_folders($3)); next }
FILENAME == ARGV[2] { source[$1] = 1; next }
FILENAME == ARGV[3] { include_count++; include_from[include_count] = $1; include_name[include_count] = $2; next }
FILENAME == ARGV[4] { add_declaration($1, $2); next }
FILENAME == ARGV[5] {
    if (!graph_made) { make_graphs(); graph_made = 1 }
    if (mode == "at-risk") print_at_risk($0)
    else if (mode == "host") print_host($1)
    next
}

function from_root(path) {
    return path == root ? "." : index(path, root "/") == 1 ? substr(path, length(root) + 2) : path
}

function within_root(path) {
    return path == root || index(path, root "/") == 1
}

# `list` with `item` after its last line.
function add_line(list, item) {
    return list == "" ? item : list "\n" item
}

# The folders within the root that a command searches for includes, from
# the root, in the compiler's order: every -I folder before the -isystem ones
# (the build names outside libraries so). Each flag takes its folder in the
# same word or the next.
function include_folders(command,    words, count, i, flag, folder, i_folders, isystem_folders) {
    count = command_words(command, words)
    i_folders = ""
    isystem_folders = ""
    for (i = 1; i <= count; i++) {
        if (words[i] !~ /^-(I|isystem)/) continue
        flag = words[i] ~ /^-I/ ? "-I" : "-isystem"
        folder = substr(words[i], length(flag) + 1)
        if (folder == "" && i < count) folder = words[++i]
        if (!within_root(folder)) continue
        if (flag == "-I") i_folders = add_line(i_folders, from_root(folder))
        else isystem_folders = add_line(isystem_folders, from_root(folder))
    }
    return isystem_folders == "" ? i_folders : add_line(i_folders, isystem_folders)
}

# One id per distinct list of include folders.
function search_id(folders,    id) {
    if (!(folders in id_of_search)) {
        id = ++search_count
        id_of_search[folders] = id
        search_folders[id] = folders
    }
    return id_of_search[folders]
}

# A declared class is a node ("class:Name") that the declaring file reaches,
# whatever the include folders.
function add_declaration(file, name) {
    declaration_count++
    declaration_from[declaration_count] = file
    declaration_node[declaration_count] = "class:" name
}

function folder_of(path) {
    return path ~ /\// ? substr(path, 1, match(path, /\/[^\/]*$/)) : ""
}

function in_folder(folder, name) {
    return folder == "." ? name : folder "/" name
}

# The node that `spelled` ("x.h" or <x>) names when `from` includes it
# with the include folders of list `id`.
function resolve(from, spelled, id,    name, quoted, folders, count, i, candidate) {
    quoted = substr(spelled, 1, 1) == "\""
    name = substr(spelled, 2, length(spelled) - 2)
    if (quoted && (folder_of(from) name) in source) return folder_of(from) name
    count = split(search_folders[id], folders, "\n")
    for (i = 1; i <= count; i++) {
        candidate = in_folder(folders[i], name)
        if (candidate in source) return candidate
    }
    return "<" name ">"
}

# For each list of include folders: who includes each node (reverse edges,
# `includers[id, node]`, a list) and what each file includes
# (forward edges, `included[id, file]`), then what the units of that list
# reach at all.
function make_graphs(    id, i, target, unit) {
    for (id = 1; id <= search_count; id++) {
        for (i = 1; i <= include_count; i++) {
            target = resolve(include_from[i], include_name[i], id)
            includers[id, target] = add_line(includers[id, target], include_from[i])
            included[id, include_from[i]] = add_line(included[id, include_from[i]], target)
        }
        for (i = 1; i <= declaration_count; i++) {
            includers[id, declaration_node[i]] = add_line(includers[id, declaration_node[i]], declaration_from[i])
        }
        delete start
        for (unit in unit_search) if (unit_search[unit] == id) start[unit] = 1
        reach_forward(id, start)
    }
}

# Marks `reached_by_units[id, file]` for every file the given units reach.
function reach_forward(id, start,    queue, head, tail, file, count, next_files, i) {
    head = 1; tail = 0
    for (file in start) { queue[++tail] = file; reached_by_units[id, file] = 1 }
    while (head <= tail) {
        count = split(included[id, queue[head++]], next_files, "\n")
        for (i = 1; i <= count; i++) {
            if (!((id, next_files[i]) in reached_by_units)) {
                reached_by_units[id, next_files[i]] = 1
                queue[++tail] = next_files[i]
            }
        }
    }
}

# Fills `distance` with every file that reaches one of the nodes in `seeds`
# (a list) under list `id`, and how many includes away.
function reach_backward(id, seeds, distance,    queue, head, tail, count, i, found, node) {
    head = 1; tail = 0
    count = split(seeds, found, "\n")
    for (i = 1; i <= count; i++) {
        if (!(found[i] in distance)) { distance[found[i]] = 0; queue[++tail] = found[i] }
    }
    while (head <= tail) {
        node = queue[head++]
        count = split(includers[id, node], found, "\n")
        for (i = 1; i <= count; i++) {
            if (!(found[i] in distance)) {
                distance[found[i]] = distance[node] + 1
                queue[++tail] = found[i]
            }
        }
    }
}

# A file checked under list `id`: one of its units, or a header its units reach.
function checked_under(id, file) {
    return file ~ /\.cpp$/ ? unit_search[file] == id : (id, file) in reached_by_units
}

# The lost providers of a question as nodes under list `id`: an include
# resolves from the header that made it, a class is its own node.
function lost_nodes(header, lost, count, id,    i, nodes) {
    nodes = ""
    for (i = 1; i <= count; i++) {
        nodes = add_line(nodes, lost[i] ~ /^class / ? "class:" substr(lost[i], 7) : resolve(header, lost[i], id))
    }
    return nodes
}

function print_at_risk(question,    fields, count, lost, header, i, id, risk, provided, file, best) {
    count = split(question, fields, "\t")
    header = fields[1]
    for (i = 2; i <= count; i++) lost[i - 1] = fields[i]
    for (id = 1; id <= search_count; id++) {
        delete risk
        delete provided
        reach_backward(id, header, risk)
        reach_backward(id, lost_nodes(header, lost, count - 1, id), provided)
        for (file in risk) {
            if (file in provided || !(file in source) || !checked_under(id, file)) continue
            if (!(file in best) || risk[file] < best[file]) best[file] = risk[file]
        }
    }
    for (file in best) print best[file] "\t" file
}

function print_host(header,    id, distance, file, key, best, parts) {
    best = ""
    for (id = 1; id <= search_count; id++) {
        delete distance
        reach_backward(id, header, distance)
        for (file in distance) {
            if (file !~ /\.cpp$/ || unit_search[file] != id) continue
            key = sprintf("%d\t%d\t%06d\t%s", folder_of(file) != folder_of(header),
                          stem(file) != stem(header), distance[file], file)
            if (best == "" || key < best) best = key
        }
    }
    if (best == "") best = "\t\t\t" unit_in_nearest_folder(header)
    split(best, parts, "\t")
    print header "\t" parts[4]
}

# The path without its folder and extension: Foo.cpp is Foo.h's own unit.
function stem(path) {
    sub(/^.*\//, "", path)
    sub(/\.[^.]*$/, "", path)
    return path
}

# A unit of the header's folder, else of the nearest folder above it.
function unit_in_nearest_folder(header,    folder, file, found) {
    folder = folder_of(header)
    while (1) {
        found = ""
        for (file in unit_search) {
            if (substr(file, 1, length(folder)) == folder && (found == "" || file < found)) found = file
        }
        if (found != "" || folder == "") return found
        folder = folder_of(substr(folder, 1, length(folder) - 1))
    }
}
