# bash completion for quorvane-cli: its commands and options, class names (through
# "quorvane-cli classes") and, for doc, the member names and comma counts of the class
# (through "quorvane-cli members --format json").

# The class names and package prefixes that start with $1, one level at a time:
# "java.ut" gives "java.util.", "java.util.concurrent.Conc" the classes of that name.
_quorvane_cli_class_names()
{
    "$_quorvane_cli_program" classes "${_quorvane_cli_class_path[@]}" -- "$1*" 2>/dev/null |
        awk -v typed="$1" '{ rest = substr($0, length(typed) + 1); dot = index(rest, ".");
                             print (dot ? typed substr(rest, 1, dot) : $0) }' | sort -u
}

# The member names of class $1, or with $2 the comma counts of member $2.
_quorvane_cli_members()
{
    local json
    json=$("$_quorvane_cli_program" members "${_quorvane_cli_class_path[@]}" --format json -- "$1" 2>/dev/null) || true
    if [[ -z $2 ]]; then
        grep -o '"member":"[^"]*"' <<<"$json" | cut -d'"' -f4 | sort -u
    else
        grep -o "\"member\":\"$2\",\"commas\":[0-9]*" <<<"$json" | cut -d: -f3 | sort -u
    fi
}

_quorvane_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="signatures members doc resolve find classes"
    local _quorvane_cli_program=${COMP_WORDS[0]}
    COMPREPLY=()
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]} options valued="--class-path --search --docpath --group --entry --in --format"
    case $command in
        signatures) options="--class-path" ;;
        members) options="--class-path --search --complete --format" ;;
        doc) options="--docpath --group --entry --complete --class-path --format" ;;
        resolve) options="--class-path --all --format" ;;
        find) options="--class-path --in -i --ignore-case --format" ;;
        classes) options="--class-path -i --ignore-case --format" ;;
        *) return ;;
    esac
    case $prev in
        --class-path | --docpath)
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --format)
            COMPREPLY=($(compgen -W "text json" -- "$cur"))
            return ;;
        --search | --group | --entry | --in)
            return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi
    # The arguments before the word, without the options and their values.
    local -a positional=() _quorvane_cli_class_path=()
    local i word
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ " $valued " == *" $word "* ]]; then
            [[ $word == --class-path ]] && _quorvane_cli_class_path=(--class-path "${COMP_WORDS[i + 1]}")
            ((i++))
        elif [[ $word == --class-path=* ]]; then
            _quorvane_cli_class_path=("$word")
        elif [[ $word != -* ]]; then
            positional+=("$word")
        fi
    done
    local IFS=$'\n'
    case $command:${#positional[@]} in
        find:*) return ;;
        doc:1) COMPREPLY=($(compgen -W "$(_quorvane_cli_members "${positional[0]}")" -- "$cur")) ;;
        doc:2) COMPREPLY=($(compgen -W "$(_quorvane_cli_members "${positional[0]}" "${positional[1]}")" -- "$cur")) ;;
        doc:*) [[ ${#positional[@]} -eq 0 ]] || return
               COMPREPLY=($(_quorvane_cli_class_names "$cur")) ;;
        *) COMPREPLY=($(_quorvane_cli_class_names "$cur")) ;;
    esac
    # A package goes on with its classes: no blank after it.
    for word in "${COMPREPLY[@]}"; do
        if [[ $word == *. ]]; then
            compopt -o nospace 2>/dev/null
            break
        fi
    done
    return 0
}
complete -F _quorvane_cli quorvane-cli
