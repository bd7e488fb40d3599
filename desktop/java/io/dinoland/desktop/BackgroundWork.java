package io.dinoland.desktop;

import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.locks.LockSupport;

/**
 * Work the host does off the engine thread whose end the core is told about
 * (a patch run). A headless run waits for it before each frame, as it waits
 * for picture decodes, so the end reaches the core on the same frame however
 * fast or loaded the machine is: without that, a run's frames before the home
 * scene, and so every reading of its frame clock after, would vary from run to
 * run. A job that outlasts the wait lets frames go on in real time. Thread-safe.
 */
public final class BackgroundWork {
    private static final String TAG = "BackgroundWork";
    private static final long POLL_NANOS = 200_000;
    private static final AtomicInteger running = new AtomicInteger();
    private static volatile boolean hasGivenUp;

    private BackgroundWork() {}

    /** A job starts; every begin is paired with one {@link #end}. */
    public static void begin() {
        running.incrementAndGet();
    }

    /** The job is over and its result has been handed to the engine thread. */
    public static void end() {
        if (running.decrementAndGet() < 0) {
            running.set(0);
        }
    }

    public static boolean isIdle() {
        return running.get() == 0;
    }

    /**
     * Waits on the engine thread until no job runs, at most `limitNanos`,
     * running `pump` meanwhile: jobs may wait on answers from the engine
     * thread. Returns whether the work is done.
     */
    public static boolean awaitIdle(long limitNanos, Runnable pump) {
        if (isIdle()) {
            return true;
        }
        if (hasGivenUp) {
            return false;
        }
        long start = System.nanoTime();
        while (!isIdle()) {
            pump.run();
            if (System.nanoTime() - start >= limitNanos) {
                hasGivenUp = true;
                HostLog.warn(TAG, "background work still runs after " + limitNanos / 1_000_000_000L
                        + " s; frames go on without waiting for it");
                return false;
            }
            LockSupport.parkNanos(POLL_NANOS);
        }
        return true;
    }

    /** Forgets every job and the given-up state (tests). */
    static void reset() {
        running.set(0);
        hasGivenUp = false;
    }
}
