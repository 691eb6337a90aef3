#!/usr/bin/env perl
# The timing half of scripts/bench-startup, which provides the X server, its
# screen file and the window manager. Starts each program on a fresh settings
# folder, watches the screen until its window has appeared and stopped
# changing, closes it through the window manager, and prints the medians and
# the ratios of the first program to the second.
use strict;
use warnings;
use File::Temp qw(tempdir);
use Getopt::Long;
use POSIX qw(WNOHANG);
use Time::HiRes qw(time sleep);

my $runs = 10;
my $screenFile;
my @programs;
# The most the first program may take of the second's: start to painted,
# peak RSS (0: no target).
my ($paintedTarget, $rssTarget) = (1.3, 1.3);
GetOptions(
    'runs=i'    => \$runs,
    'screen=s'  => \$screenFile,
    'painted-target=f' => \$paintedTarget,
    'rss-target=f'     => \$rssTarget,
    'program=s' => sub {
        my ($name, $path, $title) = split /=/, $_[1], 3;
        push @programs, { name => $name, path => $path, title => $title };
    },
) && $screenFile && @programs == 2
  or die "usage: bench-startup.pl --runs N --screen FILE --program NAME=PATH=TITLE (twice)\n";

# The screen as Xvfb keeps it: an XWD file, a header of big-endian 32-bit
# words, a colour table of 12-byte entries, then the pixel rows.
open my $screen, '<:raw', $screenFile or die "bench-startup: $screenFile: $!\n";
sysread($screen, my $header, 100) == 100 or die "bench-startup: $screenFile is too short\n";
my @word = unpack 'N25', $header;
my ($height, $bytesPerLine, $colours) = @word[5, 12, 19];
my $firstRow = $word[0] + 12 * $colours;

# Every 8th row is enough to see any window change and cheap to read often.
my $rowStep = 8;
my $pollSeconds = 0.002;
# The text cursor blinks with a period of about a second: a look that has not
# changed into anything new for longer than that is the settled look.
my $settleSeconds = 1.2;
my $timeoutSeconds = 30;

# The program being timed; a failure stops it rather than leave it running.
my $running = 0;
END { kill 'TERM', $running if $running }

sub snapshot {
    my $rows = '';
    for (my $y = 0; $y < $height; $y += $rowStep) {
        sysseek($screen, $firstRow + $y * $bytesPerLine, 0);
        sysread($screen, my $row, $bytesPerLine);
        $rows .= $row;
    }
    return $rows;
}

sub median {
    my @sorted = sort { $a <=> $b } @_;
    my $mid = int(@sorted / 2);
    return @sorted % 2 ? $sorted[$mid] : ($sorted[$mid - 1] + $sorted[$mid]) / 2;
}

# One start, show and close. Times are in seconds from the start.
sub runOnce {
    my ($program) = @_;
    my $folder = tempdir(CLEANUP => 1);
    my $rssFile = "$folder/peak-rss";
    my $blank = snapshot();

    my $start = time;
    my $pid = fork // die "bench-startup: fork: $!\n";
    $running = $pid;
    if ($pid == 0) {
        $ENV{XDG_CONFIG_HOME} = "$folder/config";
        exec '/usr/bin/time', '-f', '%M', '-o', $rssFile, $program->{path};
        die "bench-startup: cannot start $program->{path}: $!\n";
    }

    # Every new look of the screen with the time it was first seen; the
    # blinking cursor only repeats looks already seen.
    my %firstSeen;
    my %sinceLastNew; # the looks shown since the last new one
    my $last = $blank;
    my $lastNew;
    while (1) {
        my $now = time;
        my $look = snapshot();
        if ($look ne $last) {
            if (!exists $firstSeen{$look}) {
                $firstSeen{$look} = $now - $start;
                %sinceLastNew = ();
                $lastNew = $now;
            }
            $sinceLastNew{$look} = 1;
            $last = $look;
        }
        last if defined $lastNew && $now - $lastNew > $settleSeconds;
        die "bench-startup: $program->{name} exited before its window settled\n"
          if waitpid($pid, WNOHANG) == $pid;
        die "bench-startup: no settled window of $program->{name} after $timeoutSeconds s\n"
          if $now - $start > $timeoutSeconds;
        sleep $pollSeconds;
    }
    # Mapped: the first change on the screen (the window manager's frame
    # appears with the window). Painted: the first of the looks that the
    # screen kept showing since the last new one.
    my ($mapped) = sort { $a <=> $b } values %firstSeen;
    my ($painted) = sort { $a <=> $b } map { $firstSeen{$_} } keys %sinceLastNew;

    system('timeout', '10', 'xdotool', 'search', '--onlyvisible', '--name', $program->{title},
           'windowactivate', '--sync') == 0
      or warn "bench-startup: could not activate the window of $program->{name}\n";
    # From the start of the key press: its delivery takes some of the close
    # time of both programs alike.
    my $keyed = time;
    system('xdotool', 'key', 'alt+F4') == 0 or die "bench-startup: xdotool key failed\n";
    my $exited;
    while (1) {
        if (waitpid($pid, WNOHANG) == $pid) {
            $exited = time;
            last;
        }
        if (time - $keyed > $timeoutSeconds) {
            kill 'TERM', $pid;
            waitpid($pid, 0);
            die "bench-startup: $program->{name} did not close on Alt+F4\n";
        }
        sleep $pollSeconds;
    }
    my $status = $?;
    $running = 0;

    open my $rss, '<', $rssFile or die "bench-startup: no memory figure for $program->{name}\n";
    my @lines = <$rss>;
    close $rss;
    chomp(my $kilobytes = $lines[-1] // '');
    die "bench-startup: $program->{name} failed ($lines[0])" if $status != 0;
    # The screen is black again before the next start.
    sleep 0.3;
    return { mapped => $mapped, painted => $painted, close => $exited - $keyed,
             rss => $kilobytes / 1024 };
}

my %results;
printf "%4s  %-12s %10s %10s %10s %10s\n", 'run', 'program', 'mapped', 'painted', 'Alt+F4', 'peak RSS';
for my $run (1 .. $runs) {
    # Alternate which program goes first, so that neither always follows
    # the other's disk and cache traffic.
    my @order = $run % 2 ? @programs : reverse @programs;
    for my $program (@order) {
        my $r = runOnce($program);
        push @{ $results{ $program->{name} }{$_} }, $r->{$_} for keys %$r;
        printf "%4d  %-12s %7.0f ms %7.0f ms %7.0f ms %7.1f MB\n", $run, $program->{name},
          1000 * $r->{mapped}, 1000 * $r->{painted}, 1000 * $r->{close}, $r->{rss};
    }
}

my ($subject, $yardstick) = map { $_->{name} } @programs;
print "\nMedians over $runs runs; ratio = $subject / $yardstick, measured in this run:\n";
printf "  %-22s %12s %12s %8s   %s\n", '', $subject, $yardstick, 'ratio', 'target';
for my $row (['start to mapped', 'mapped', 1000, 'ms', 0],
             ['start to painted', 'painted', 1000, 'ms', $paintedTarget],
             ['peak RSS', 'rss', 1, 'MB', $rssTarget],
             ['Alt+F4 to exit', 'close', 1000, 'ms', 0]) {
    my ($label, $key, $scale, $unit, $target) = @$row;
    my $mine = median(@{ $results{$subject}{$key} });
    my $least = median(@{ $results{$yardstick}{$key} });
    my $ratio = $least > 0 ? $mine / $least : 0;
    my $verdict = $target ? sprintf('%.1fx %s', $target, $ratio <= $target ? 'met' : 'MISSED') : '';
    printf "  %-22s %9.1f %s %9.1f %s %7.2fx   %s\n", $label, $scale * $mine, $unit,
      $scale * $least, $unit, $ratio, $verdict;
}
# The key's delivery is in both close times; the difference is the
# calculator's own closing work, its settings save among it.
printf "  closing takes %.1f ms longer than the %s program's\n",
  1000 * (median(@{ $results{$subject}{close} }) - median(@{ $results{$yardstick}{close} })),
  $yardstick;
