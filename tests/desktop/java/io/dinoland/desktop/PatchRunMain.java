package io.dinoland.desktop;

import java.nio.file.Paths;

/**
 * Child process of the patcher tests: one patch run of `localData` from
 * `source`, fetching the files of the answer text, on this process's thread.
 */
public final class PatchRunMain {
    private PatchRunMain() {}

    public static void main(String[] arguments) {
        String answer = arguments[2];
        ContentPatcher.Handler handler = new ContentPatcher.Handler() {
            @Override
            public String filesToFetch(String listConfig) {
                return answer;
            }

            @Override
            public void complete() {
                System.out.println("complete");
            }
        };
        ContentPatcher patcher = new ContentPatcher(Paths.get(arguments[0]),
                ContentPatcher.sourceOf(arguments[1], ContentPatcher.Timeouts.standard()), handler, Runnable::run,
                ContentPatcher.Timeouts.standard());
        patcher.runLocked();
        System.out.println("done");
    }
}
