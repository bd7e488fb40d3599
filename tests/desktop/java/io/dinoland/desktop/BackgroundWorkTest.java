package io.dinoland.desktop;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.Duration;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class BackgroundWorkTest {
    private static final ContentPatcher.Timeouts QUICK =
            new ContentPatcher.Timeouts(Duration.ofSeconds(2), Duration.ofSeconds(2), Duration.ofMillis(300));

    @TempDir
    Path folder;
    private final ConcurrentLinkedQueue<Runnable> engineThread = new ConcurrentLinkedQueue<>();
    private final AtomicInteger questions = new AtomicInteger();
    private final AtomicInteger completions = new AtomicInteger();

    @AfterEach
    void forgetJobs() {
        BackgroundWork.reset();
    }

    private void drain() {
        for (Runnable work; (work = engineThread.poll()) != null;) {
            work.run();
        }
    }

    private ContentPatcher patcherOver(Path content) {
        ContentPatcher.Handler handler = new ContentPatcher.Handler() {
            @Override
            public String filesToFetch(String listConfig) {
                questions.incrementAndGet();
                return "[]";
            }

            @Override
            public void complete() {
                completions.incrementAndGet();
            }
        };
        return new ContentPatcher(folder.resolve("localdata"), ContentPatcher.sourceOf(content.toString(), QUICK),
                handler, engineThread::add, QUICK);
    }

    @Test
    void aPatchRunIsAwaitedWithItsQuestionAnsweredAndItsEndAlreadyHandedOver() throws Exception {
        Path content = Files.createDirectories(folder.resolve("content"));
        Files.writeString(content.resolve(ContentSource.LIST_NAME), "{\"album_list\": [], \"config\": []}",
                StandardCharsets.UTF_8);
        ContentPatcher patcher = patcherOver(content);
        patcher.start();
        assertFalse(BackgroundWork.isIdle(), "the run counts from its start");

        // The run waits for the engine thread's answer, which only the pump gives.
        assertTrue(BackgroundWork.awaitIdle(TimeUnit.SECONDS.toNanos(20), this::drain));
        assertEquals(1, questions.get());
        drain();
        assertEquals(1, completions.get(), "the end was queued before the run counted as over");
    }

    @Test
    void workThatOutlastsTheWaitLetsFramesGoOnAndIsNotWaitedForAgain() {
        BackgroundWork.begin();
        AtomicInteger pumps = new AtomicInteger();
        assertFalse(BackgroundWork.awaitIdle(TimeUnit.MILLISECONDS.toNanos(30), pumps::incrementAndGet));
        assertTrue(pumps.get() > 0, "the engine thread's work ran while waiting");
        int before = pumps.get();
        assertFalse(BackgroundWork.awaitIdle(TimeUnit.SECONDS.toNanos(20), pumps::incrementAndGet));
        assertEquals(before, pumps.get(), "a second wait returns at once");
        BackgroundWork.end();
        assertTrue(BackgroundWork.isIdle());
        assertTrue(BackgroundWork.awaitIdle(TimeUnit.SECONDS.toNanos(20), pumps::incrementAndGet));
    }
}
