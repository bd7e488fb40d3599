package io.dinoland.desktop;

/** Opens links with the desktop, or (in tests) records them. */
public interface LinkOpener {
    /** Whether the desktop has a handler for links of this scheme ("otherapp1"). */
    boolean hasHandler(String scheme);

    /** Opens the link; false when it could not be handed on. */
    boolean open(String link);
}
