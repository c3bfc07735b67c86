# fish completion for quorvane-cli: its commands and options, class names (through
# "quorvane-cli classes") and, for doc, the member names of the class (through
# "quorvane-cli members --format json").

# Class names and package prefixes after the token typed so far, a level at a time.
function __quorvane_cli_class_names
    set -l program (commandline -opc)[1]
    set -l typed (commandline -ct)
    $program classes -- "$typed*" 2>/dev/null | awk -v typed="$typed" '{ rest = substr($0, length(typed) + 1);
        dot = index(rest, "."); print (dot ? typed substr(rest, 1, dot) : $0) }' | sort -u
end

# The arguments after the command that are not options, nor option values.
function __quorvane_cli_positional
    set -l words (commandline -opc)[3..-1]
    set -l skip 0
    for word in $words
        if test $skip = 1
            set skip 0
        else if contains -- $word --class-path --search --docpath --group --entry --in --format
            set skip 1
        else if not string match -q -- '-*' $word
            echo $word
        end
    end
end

function __quorvane_cli_members
    set -l program (commandline -opc)[1]
    set -l class (__quorvane_cli_positional)[1]
    $program members --format json -- $class 2>/dev/null | string match -ar '"member":"[^"]*"' |
        string replace -r '"member":"([^"]*)"' '$1' | sort -u
end

function __quorvane_cli_wants_positional -a command count
    __fish_seen_subcommand_from $command; or return 1
    test (count (__quorvane_cli_positional)) -eq $count
end

set -l commands signatures members doc resolve find classes
complete -c quorvane-cli -f
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -a signatures -d 'signature texts of public members'
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -a members -d 'member groups the window shows'
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -a doc -d "a member's documentation"
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -a resolve -d 'the class name Search looks up'
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -a find -d 'members of a name, in every class'
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -a classes -d 'the classes of the library'
complete -c quorvane-cli -n "not __fish_seen_subcommand_from $commands" -l version -d 'the version'
complete -c quorvane-cli -l help -s h -d 'what it does'
complete -c quorvane-cli -n "__fish_seen_subcommand_from $commands" -l class-path -r -F -d 'the class path'
complete -c quorvane-cli -n "__fish_seen_subcommand_from members doc resolve find classes" -l format -x -a 'text json' -d 'output format'
complete -c quorvane-cli -n "__fish_seen_subcommand_from members" -l search -x -d 'keep signatures containing TEXT'
complete -c quorvane-cli -n "__fish_seen_subcommand_from members doc" -l complete -d 'complete the name first'
complete -c quorvane-cli -n "__fish_seen_subcommand_from doc" -l docpath -r -F -d 'the documentation root'
complete -c quorvane-cli -n "__fish_seen_subcommand_from doc" -l group -x -d 'the group picked'
complete -c quorvane-cli -n "__fish_seen_subcommand_from doc" -l entry -x -d 'the entry picked'
complete -c quorvane-cli -n "__fish_seen_subcommand_from resolve" -l all -d 'every class of the name'
complete -c quorvane-cli -n "__fish_seen_subcommand_from find" -l in -x -a '(__quorvane_cli_class_names)' -d 'a package and its subpackages'
complete -c quorvane-cli -n "__fish_seen_subcommand_from find classes" -s i -l ignore-case -d 'case does not count'
complete -c quorvane-cli -n "__fish_seen_subcommand_from signatures members resolve classes" -a '(__quorvane_cli_class_names)'
complete -c quorvane-cli -n "__quorvane_cli_wants_positional doc 0" -a '(__quorvane_cli_class_names)'
complete -c quorvane-cli -n "__quorvane_cli_wants_positional doc 1" -a '(__quorvane_cli_members)'
