import java.io.InputStream;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

// The JVM's side of the mutation sweep.
//   java MutantJudge export OUT NAME...   writes the JDK's class file of each NAME to OUT
//   java MutantJudge judge DIR NAME JAR ID...
//                                         loads NAME from DIR/ID/ (then JAR, unless "-")
//                                         for each ID, each in a class loader of its own,
//                                         and prints "ID loaded" or
//                                         "ID refused EXCEPTION MESSAGE"
// A class is loaded when Class.forName (without initializing it), getConstructors and
// getMethods succeed, as the reflection Quorvane stands in for does.
public class MutantJudge {
    public static void main(String[] args) throws Exception {
        if (args[0].equals("export")) {
            Path out = Paths.get(args[1]);
            for (int i = 2; i < args.length; i++) {
                String file = args[i].replace('.', '/') + ".class";
                try (InputStream in = Object.class.getResourceAsStream("/" + file)) {
                    if (in == null)
                        continue;
                    Path target = out.resolve(file);
                    Files.createDirectories(target.getParent());
                    Files.write(target, in.readAllBytes());
                }
            }
            return;
        }
        Path dir = Paths.get(args[1]);
        String name = args[2];
        String jar = args[3];
        for (int i = 4; i < args.length; i++) {
            String id = args[i];
            URL[] urls = jar.equals("-") ? new URL[] {dir.resolve(id).toUri().toURL()}
                                         : new URL[] {dir.resolve(id).toUri().toURL(), Paths.get(jar).toUri().toURL()};
            try (URLClassLoader loader = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader())) {
                Class<?> c = Class.forName(name, false, loader);
                c.getConstructors();
                c.getMethods();
                System.out.println(id + " loaded");
            } catch (Throwable t) {
                String message = String.valueOf(t.getMessage()).replace('\n', ' ');
                System.out.println(id + " refused " + t.getClass().getName() + " " + message);
            }
        }
    }
}
