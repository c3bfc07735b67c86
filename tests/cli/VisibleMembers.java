// The JDK's own answer to quorvane-cli classes and find, through reflection:
//   java --add-modules ALL-SYSTEM VisibleMembers.java classes
//   java --add-modules ALL-SYSTEM VisibleMembers.java find PATTERN...
//   java -cp DIR VisibleMembers.java find-in DIR PATTERN...   (the classes of a directory)
// A visible class is public, not synthetic, anonymous or local, with visible outer
// classes, in a package its module exports to everyone. find prints, per PATTERN, a line
// "# PATTERN" and then "CLASS<TAB>SIGNATURE" for each public constructor (its class's
// simple name matches) and method (getMethods) whose name matches, listed at the class
// that declares it, or at each visible class inheriting it when that one is not visible.
import java.io.IOException;
import java.lang.module.ModuleFinder;
import java.lang.module.ModuleReader;
import java.lang.module.ModuleReference;
import java.lang.reflect.Executable;
import java.lang.reflect.Modifier;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.*;
import java.util.regex.Pattern;
import java.util.stream.Stream;

public class VisibleMembers {
    static boolean visible(Class<?> c) {
        if (!Modifier.isPublic(c.getModifiers()) || c.isSynthetic() || c.isAnonymousClass() || c.isLocalClass())
            return false;
        if (!c.getModule().isExported(c.getPackageName()))
            return false;
        Class<?> outer = c.getDeclaringClass();
        return outer == null || visible(outer);
    }

    static Pattern glob(String pattern) {
        StringBuilder regex = new StringBuilder();
        for (String part : pattern.split("(?=[*?])|(?<=[*?])"))
            regex.append(part.equals("*") ? ".*" : part.equals("?") ? "." : Pattern.quote(part));
        return Pattern.compile(regex.toString());
    }

    static List<String> jdkClassNames() throws IOException {
        List<String> names = new ArrayList<>();
        for (ModuleReference ref : ModuleFinder.ofSystem().findAll()) {
            Set<String> exported = new HashSet<>();
            for (var e : ref.descriptor().exports())
                if (!e.isQualified())
                    exported.add(e.source());
            try (ModuleReader reader = ref.open(); Stream<String> files = reader.list()) {
                files.filter(f -> f.endsWith(".class") && !f.equals("module-info.class"))
                     .map(f -> f.substring(0, f.length() - 6).replace('/', '.'))
                     .filter(n -> exported.contains(n.lastIndexOf('.') < 0 ? "" : n.substring(0, n.lastIndexOf('.'))))
                     .forEach(names::add);
            }
        }
        return names;
    }

    static List<String> directoryClassNames(Path dir) throws IOException {
        try (Stream<Path> files = Files.walk(dir)) {
            return files.map(p -> dir.relativize(p).toString())
                        .filter(f -> f.endsWith(".class"))
                        .map(f -> f.substring(0, f.length() - 6).replace('/', '.'))
                        .toList();
        }
    }

    public static void main(String[] args) throws Exception {
        int first = args[0].equals("find-in") ? 2 : 1;
        List<String> names = args[0].equals("find-in") ? directoryClassNames(Path.of(args[1])) : jdkClassNames();
        List<Class<?>> classes = new ArrayList<>();
        ClassLoader loader = ClassLoader.getSystemClassLoader();
        for (String name : names) {
            try {
                Class<?> c = Class.forName(name, false, loader);
                if (visible(c))
                    classes.add(c);
            } catch (Throwable e) {
                System.err.println(name + ": " + e);
            }
        }
        if (args[0].equals("classes")) {
            for (Class<?> c : classes)
                System.out.println(c.getCanonicalName());
            return;
        }
        for (int i = first; i < args.length; ++i) {
            Pattern pattern = glob(args[i]);
            System.out.println("# " + args[i]);
            for (Class<?> c : classes) {
                List<Executable> found = new ArrayList<>();
                if (pattern.matcher(c.getSimpleName()).matches())
                    found.addAll(Arrays.asList(c.getConstructors()));
                for (var m : c.getMethods())
                    if (pattern.matcher(m.getName()).matches()
                            && (m.getDeclaringClass() == c || !visible(m.getDeclaringClass())))
                        found.add(m);
                for (Executable e : found)
                    System.out.println(c.getCanonicalName() + "\t" + e);
            }
        }
    }
}
