// Prints the classes of the JDK that code outside it may name, as the platform's own
// reflection tells: every class of the unqualified exports of the boot layer's modules
// that is public, not synthetic, anonymous or local, and whose enclosing classes are all
// public. Output: "@home JAVA_HOME", then one line per class:
//   PACKAGE <tab> CANONICAL NAME <tab> SIMPLE NAME

import java.io.BufferedWriter;
import java.io.OutputStreamWriter;
import java.lang.module.ModuleDescriptor;
import java.lang.reflect.Modifier;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.FileSystem;
import java.nio.file.FileSystems;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.TreeSet;
import java.util.stream.Stream;

public class VisibleClasses {
    public static void main(String[] args) throws Exception {
        BufferedWriter out = new BufferedWriter(new OutputStreamWriter(System.out, StandardCharsets.UTF_8), 1 << 16);
        out.write("@home " + System.getProperty("java.home") + "\n");
        FileSystem jrt = FileSystems.getFileSystem(URI.create("jrt:/"));
        TreeSet<String> names = new TreeSet<>();
        for (Module module : ModuleLayer.boot().modules()) {
            for (ModuleDescriptor.Exports exports : module.getDescriptor().exports()) {
                if (exports.isQualified())
                    continue;
                Path dir = jrt.getPath("/modules", module.getName(), exports.source().replace('.', '/'));
                try (Stream<Path> files = Files.list(dir)) {
                    files.map(p -> p.getFileName().toString())
                         .filter(f -> f.endsWith(".class") && !f.equals("module-info.class"))
                         .forEach(f -> names.add(exports.source() + "." + f.substring(0, f.length() - 6)));
                }
            }
        }
        ClassLoader loader = ClassLoader.getSystemClassLoader();
        for (String name : names) {
            Class<?> c;
            try {
                c = Class.forName(name, false, loader);
            } catch (Throwable e) {
                continue;
            }
            if (visible(c))
                out.write(c.getPackageName() + "\t" + c.getCanonicalName() + "\t" + c.getSimpleName() + "\n");
        }
        out.flush();
    }

    static boolean visible(Class<?> c) {
        if (c.isSynthetic() || c.isAnonymousClass() || c.isLocalClass())
            return false;
        for (Class<?> k = c; k != null; k = k.getDeclaringClass())
            if (!Modifier.isPublic(k.getModifiers()))
                return false;
        return true;
    }
}
