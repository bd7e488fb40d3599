package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import io.dinoland.app.KdGameAppLaunch;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;

class LaunchAndLinksTest {
    private final List<String> calls = new ArrayList<>();

    @BeforeEach
    void recordLinks() {
        HostSettings.setStoreLinkTemplate("market://details?id=%s");
        HostSettings.setOpener(new LinkOpener() {
            @Override
            public boolean hasHandler(String scheme) {
                calls.add("handler " + scheme);
                return Set.of("otherapp1").contains(scheme);
            }

            @Override
            public boolean open(String link) {
                calls.add("open " + link);
                return true;
            }
        });
    }

    @AfterEach
    void restoreOpener() {
        HostSettings.setOpener(new DesktopLinkOpener());
    }

    @Test
    void anAppIsInstalledWhenItsSchemeHasAHandler() {
        assertTrue(KdGameAppLaunch.isInstalled("com.example.otherapp1", "otherapp1://"));
        assertFalse(KdGameAppLaunch.isInstalled("com.example.otherapp2", "otherapp2://"));
        assertFalse(KdGameAppLaunch.isInstalled("", ""));
        assertEquals(List.of("handler otherapp1", "handler otherapp2"), calls);
    }

    @Test
    void runningOpensTheSchemeLinkOnlyWhenTheAppIsThere() {
        assertTrue(KdGameAppLaunch.runApp("com.example.otherapp1", "otherapp1://"));
        assertFalse(KdGameAppLaunch.runApp("com.example.otherapp2", "otherapp2://"));
        assertEquals(List.of("handler otherapp1", "open otherapp1://", "handler otherapp2"), calls);
    }

    @Test
    void installingOpensTheStoreLinkOfTheAppId() {
        assertTrue(KdGameAppLaunch.installApp("googlemarket", "com.example.otherapp1", "", ""));
        assertEquals(List.of("open market://details?id=com.example.otherapp1"), calls);
    }

    @Test
    void linksThatWouldChangeShapeOrReachFilesAreNeverOpened() {
        String[] appIds = {"", "a&b=c", "../x", "id with space", "x?y"};
        for (String appId : appIds) {
            assertFalse(KdGameAppLaunch.installApp("googlemarket", appId, "", ""), appId);
        }
        String[] schemes = {"file:///etc/passwd", "javascript:alert(1)", "-x://", "1app://", ""};
        for (String scheme : schemes) {
            assertFalse(KdGameAppLaunch.runApp("p", scheme), scheme);
        }
        assertEquals(List.of(), calls.stream().filter(c -> c.startsWith("open")).collect(
                java.util.stream.Collectors.toList()));
    }

    @Test
    void theProperPackageNameIsTheGivenOneOrTheScheme() {
        assertEquals("com.example.otherapp1", KdGameAppLaunch.getProperPkgName("com.example.otherapp1", "x://"));
        assertEquals("otherapp1", KdGameAppLaunch.getProperPkgName("", "otherapp1://"));
        assertEquals("", KdGameAppLaunch.getProperPkgName("", "file://"));
    }
}
