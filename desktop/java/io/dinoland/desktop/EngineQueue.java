package io.dinoland.desktop;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Work handed to the engine thread: host callbacks into the core (patcher,
 * message-box answers, video notifications) are posted from any thread and run
 * by the main loop once per frame, so the core sees them on the thread it draws
 * on. Thread-safe.
 */
public final class EngineQueue {
    private static final String TAG = "EngineQueue";
    private static final ConcurrentLinkedQueue<Runnable> pending = new ConcurrentLinkedQueue<>();
    private static volatile Thread engineThread;

    private EngineQueue() {}

    /** Marks the calling thread as the engine thread. */
    public static void bindToCurrentThread() {
        engineThread = Thread.currentThread();
    }

    public static boolean isEngineThread() {
        return Thread.currentThread() == engineThread;
    }

    public static void post(Runnable work) {
        pending.add(work);
    }

    /**
     * Runs what was posted before this call; work posted while running waits
     * for the next frame. A failing callback is logged and the rest still run.
     * Returns how many ran.
     */
    public static int runPending() {
        int count = pending.size();
        int ran = 0;
        for (; ran < count; ++ran) {
            Runnable work = pending.poll();
            if (work == null) {
                break;
            }
            try {
                work.run();
            } catch (RuntimeException | LinkageError failure) {
                HostLog.error(TAG, "a host callback failed: " + failure);
            }
        }
        return ran;
    }

    /** Drops everything pending (tests). */
    public static void clear() {
        pending.clear();
    }
}
