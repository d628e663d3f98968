/*
 * Turns the process's arguments into an options record and one joined command-line string. A
 * single table of names and help texts serves to refuse unknown options, to print the help and to
 * list the names in an error. Parse walks the arguments once, quoting each for the joined string
 * before it looks at it. Values the host needs itself land in fields; others are only checked, or
 * left for whoever reads the string. The first bad argument ends parsing with a message in Error,
 * and the joined string is set only when no argument was bad.
 */
#include "HostOptions.h"

namespace
{
	// Name is more than help text: OptionKey cuts it down to the key that arguments are matched
	// against, so its spelling up to the first '=' or '[' decides what is accepted.
	struct FOptionDoc
	{
		const TCHAR* Name;
		const TCHAR* Help;
	};

	// Every option of the command line: the host's own first, then those the engine and the
	// game read from it (they stay in the command line for them).
	const FOptionDoc OptionDocs[] = {
		{TEXT("-frames=N"), TEXT("frames to run, then quit (default 36000, 600 s of game time, unless the game ends the run sooner)")},
		{TEXT("-seed=N"), TEXT("the level generation's seed (the run plays the stored layout nearest to it)")},
		{TEXT("-ExecCmds=\"a; b\""), TEXT("console commands run once the map is open")},
		{TEXT("-InputScript=FILE"), TEXT("input events played to the first player")},
		{TEXT("-Tweakables=FILE"), TEXT("a second tweakables file, read after the content's RawData/Tweakables.xml; its values win")},
		{TEXT("-contentdir=DIR"), TEXT("the content folder (default: Content/ of the current folder)")},
		{TEXT("-saveddir=DIR"), TEXT("where saves, caches and run maps are written")},
		{TEXT("-modulesdir=DIR"), TEXT("where the game's libraries are loaded from")},
		{TEXT("-deltatime=S"), TEXT("seconds of game time a frame (default 1/60)")},
		{TEXT("-realtime"), TEXT("frames at the wall clock's pace")},
		{TEXT("-FrameStats"), TEXT("prints the frames' game-thread times at the end: median, p90, p99, worst, frames over 2 and 8 ms")},
		{TEXT("-port=N"), TEXT("the port a listening map (MAP?listen) takes")},
		{TEXT("-LanBeaconPort=N"), TEXT("the first port of the LAN session beacon")},
		{TEXT("-ini:FILE:[Section]:Key=Value"), TEXT("a setting of a config file (Engine, Game, ...) for this run only")},
		{TEXT("-steam"), TEXT("runs the Steam stand-in (off by default: the Null subsystem)")},
		{TEXT("-SteamPersona=NAME"), TEXT("the Steam stand-in's user (default: the system user)")},
		{TEXT("-SteamBeaconPort=N"), TEXT("the first port of the Steam stand-in's peer beacon")},
		{TEXT("-SteamPrivilegeResult=BITS"), TEXT("the privilege result the Steam stand-in answers (default 0: granted)")},
		{TEXT("-EpicLoginFails"), TEXT("the Epic stand-in refuses every login")},
		{TEXT("-run=TOOL"), TEXT("runs a tool instead of a map (BiolayoutReport)")},
		{TEXT("-ShotFrames=F,F"), TEXT("frames (from 0) at whose end a picture of the screen is written")},
		{TEXT("-ResX=W"), TEXT("the screen's width in pixels")},
		{TEXT("-ResY=H"), TEXT("the screen's height in pixels")},
		{TEXT("-LogCmds=\"Category Verbosity, ...\""), TEXT("log categories to show, e.g. \"LogAnalytics Log, LogMapFile Log\"")},
		{TEXT("-AnalyticsLog"), TEXT("prints each analytics event as a line \"Analytics: <name> key=value ...\"")},
		{TEXT("-RunMap=FILE.svg"), TEXT("where the run's picture is drawn (runs only)")},
		{TEXT("-ExitWhenRunEnds"), TEXT("quits once the run ends")},
		{TEXT("-RunBiomes=N"), TEXT("biomes a run plays, from the level's own on (default 2, the test biome and then the Swamp)")},
		{TEXT("-Runs=N"), TEXT("runs played in a row, each after the last one's game over (default 1)")},
		{TEXT("-PlayerHealth=N"), TEXT("each player's maximum and starting health in a run (the loadout's by default)")},
		{TEXT("-ClientHealth=N"), TEXT("a co-op client's player's maximum and starting health in a run, given by the host (-PlayerHealth's by default)")},
		{TEXT("-RunShots=0|1"), TEXT("the run's HUD pictures beside its map, at each combat room's first entry and at its end (default 1)")},
		{TEXT("-RunFindSession[=S]"), TEXT("a co-op client without an address: finds its host's session and joins it, within S seconds (default 60) or the run ends with why")},
		{TEXT("-ChallengeDate=YYYY-MM-DD"), TEXT("the run plays that day's daily challenge, today's or one of the three days before (./run.sh Challenge)")},
		{TEXT("-ExitWhenArenaCleared"), TEXT("quits once the arena is cleared")},
		{TEXT("-ArenaExtraLife=CODENAME"), TEXT("the arenas give each player that meta-modifier (MM_ExtraLife: one extra life)")},
		{TEXT("-ResumeRun"), TEXT("continues the run kept at a resume point")},
		{TEXT("-FIXEDSEED"), TEXT("a fixed random seed")},
		{TEXT("-nosound"), TEXT("no sound engine")},
		{TEXT("-DeveloperMode"), TEXT("developer mode")},
		{TEXT("-USERID=ID"), TEXT("the online user id")},
		{TEXT("-unattended"), TEXT("no prompts")},
		{TEXT("-Automation[=C,S,MC,MS]"), TEXT("starts the automation: a test tool's command and streaming ports (default 30689,30690) and Mivvel's (30691,30692), on loopback")},
		{TEXT("-Metrics=HOST:PORT"), TEXT("streams the frame metrics to the InfluxDB endpoint at HOST:PORT (database project_quillark)")},
		{TEXT("-PerfOverlay"), TEXT("draws the performance overlay (the last 600 frames' times) in the debug windows")},
		{TEXT("-Benchmark"), TEXT("plays the benchmark level, prints its figures and score and writes its CSV report")},
		{TEXT("-help"), TEXT("this text (also --help, -?)")},
	};

	// The option's name without its dash and value: "-frames=N" gives "frames", and an optional
	// value's "-RunFindSession[=S]" "RunFindSession".
	FString OptionKey(const TCHAR* Name)
	{
		FString Key = FString(Name).RightChop(1);
		int32 Equals = INDEX_NONE;
		int32 Optional = INDEX_NONE;
		Key.FindChar(TEXT('='), Equals);
		Key.FindChar(TEXT('['), Optional);
		// Whichever of '=' and '[' comes first ends the key; INDEX_NONE must not enter the Min, as
		// it would win as the smaller number. In "Automation[=C,S,MC,MS]" the '[' at 10 comes
		// before the '=' at 11, which leaves "Automation".
		const int32 Cut = Equals == INDEX_NONE ? Optional : (Optional == INDEX_NONE ? Equals : FMath::Min(Equals, Optional));
		return Cut == INDEX_NONE ? Key : Key.Left(Cut);
	}

	bool IsHelp(const FString& Arg)
	{
		return Arg.Equals(TEXT("-help"), ESearchCase::IgnoreCase) || Arg.Equals(TEXT("--help"), ESearchCase::IgnoreCase) || Arg == TEXT("-?");
	}

	bool IsKnownOption(const FString& Arg)
	{
		// The table's own entry reduces to "ini:FILE:", which an argument naming a real config
		// file does not equal, so these are recognised by prefix alone.
		if (Arg.StartsWith(TEXT("-ini:"), ESearchCase::IgnoreCase))
		{
			return true;
		}
		// The argument is cut the same way as the table's names, so only the name is compared
		// here; the value is not looked at.
		const FString Key = OptionKey(*Arg);
		for (const FOptionDoc& Doc : OptionDocs)
		{
			if (Key.Equals(OptionKey(Doc.Name), ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	// "-Key=Value" with Key matched without case; sets Value when it matches.
	bool MatchValue(const FString& Arg, const TCHAR* Key, FString& Value)
	{
		// The '=' belongs to the prefix so that a short key does not catch a longer one:
		// "-RunMap=a.svg" does not start with "-run=".
		const FString Prefix = FString(TEXT("-")) + Key + TEXT("=");
		if (!Arg.StartsWith(Prefix, ESearchCase::IgnoreCase))
		{
			return false;
		}
		Value = Arg.RightChop(Prefix.Len());
		// Takes off one enclosing pair of quotes. The length test keeps a lone quote, which both
		// starts and ends the value, from counting as a pair.
		if (Value.Len() >= 2 && Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\"")))
		{
			Value = Value.Mid(1, Value.Len() - 2);
		}
		return true;
	}

	// One argument as one token of the joined command line, which is split at blanks outside
	// quotes, a quote opening or closing a quoted stretch.
	FString QuoteForCommandLine(const FString& Arg)
	{
		if (!Arg.Contains(TEXT(" ")) && !Arg.Contains(TEXT("\t")) && !Arg.Contains(TEXT("\"")))
		{
			return Arg;
		}
		// This case goes first because wrapping such an argument in another pair would turn its
		// own quotes inside out. -ExecCmds=Name "7" becomes -ExecCmds=Name" ""7", where the blank
		// and the 7 are both inside quotes.
		if (Arg.Contains(TEXT("\"")))
		{
			// Quotes of its own (-ExecCmds=Name "7"): each blank outside them is quoted alone, and
			// a quote left open is closed, so the argument neither splits nor swallows the next.
			FString Token;
			bool bInQuote = false;
			for (const TCHAR Char : Arg)
			{
				const bool bBlank = Char == TEXT(' ') || Char == TEXT('\t');
				if (bBlank && !bInQuote)
				{
					Token.AppendChar(TEXT('"'));
					Token.AppendChar(Char);
					Token.AppendChar(TEXT('"'));
					continue;
				}
				// The quote itself is still copied; only blanks met while this is false get quotes
				// of their own.
				bInQuote = Char == TEXT('"') ? !bInQuote : bInQuote;
				Token.AppendChar(Char);
			}
			return bInQuote ? Token + TEXT("\"") : Token;
		}
		// Only the value is quoted, so the token still begins with its key for readers that search
		// for "-Key=": -saveddir=My Runs becomes -saveddir="My Runs".
		const int32 Equals = Arg.Find(TEXT("="));
		if (Arg.StartsWith(TEXT("-")) && Equals != INDEX_NONE)
		{
			return Arg.Left(Equals + 1) + TEXT("\"") + Arg.RightChop(Equals + 1) + TEXT("\"");
		}
		return FString(TEXT("\"")) + Arg + TEXT("\"");
	}

	// Decimal digits only: no sign, no blanks, no fraction.
	bool IsPlainDigits(const FString& Text, int32 MaxDigits)
	{
		// The length limit is what lets callers convert without overflow: nine digits reach at
		// most 999999999, which fits an int32.
		if (Text.IsEmpty() || Text.Len() > MaxDigits)
		{
			return false;
		}
		for (const TCHAR Char : Text)
		{
			if (Char < TEXT('0') || Char > TEXT('9'))
			{
				return false;
			}
		}
		return true;
	}

	// "30" or "30,120": frame numbers, at most a few dozen of them.
	bool ParseShotFrames(const FString& Text, TArray<int32>& OutFrames, FString& Error)
	{
		TArray<FString> Parts;
		// Empty parts are kept, so "30,,120" fails the digit check instead of passing as two
		// frames.
		Text.ParseIntoArray(Parts, TEXT(","), false);
		OutFrames.Reset();
		bool bValid = Parts.Num() > 0 && Parts.Num() <= 64;
		for (int32 Index = 0; bValid && Index < Parts.Num(); ++Index)
		{
			bValid = IsPlainDigits(Parts[Index], 9);
			// A frame named twice is stored once. A bad part is converted and added too, but the
			// loop then ends and the list is emptied below.
			OutFrames.AddUnique(FCString::Atoi(*Parts[Index]));
		}
		if (!bValid)
		{
			Error = FString::Printf(TEXT("-ShotFrames=%s: expected frame numbers separated by ','"), *Text);
			OutFrames.Reset();
		}
		return bValid;
	}

	// Four ports of 1 to 65535, separated by ','.
	bool ParseAutomationPorts(const FString& Text, TArray<int32>& OutPorts, FString& Error)
	{
		TArray<FString> Parts;
		Text.ParseIntoArray(Parts, TEXT(","), false);
		// Exactly four or none: StartAutomation uses the given ports only when the list holds four
		// and its defaults otherwise, so a partial list must not get through.
		bool bValid = Parts.Num() == 4;
		OutPorts.Reset();
		for (int32 Index = 0; bValid && Index < Parts.Num(); ++Index)
		{
			// The digit check comes first, so the range is tested on a number of at most five
			// digits. Port 0 is refused here, unlike for -port.
			bValid = IsPlainDigits(Parts[Index], 5) && FCString::Atoi(*Parts[Index]) >= 1 && FCString::Atoi(*Parts[Index]) <= 65535;
			OutPorts.Add(FCString::Atoi(*Parts[Index]));
		}
		if (!bValid)
		{
			Error = FString::Printf(TEXT("-Automation=%s: expected four ports (command, streaming, Mivvel command, Mivvel streaming) separated by ','"), *Text);
			OutPorts.Reset();
		}
		return bValid;
	}

	bool ParseFrames(const FString& Text, int32& OutFrames, FString& Error)
	{
		// A minus sign fails here, which matters because RunFrames takes a negative count as no
		// limit. Zero is accepted and plays no frame.
		if (!IsPlainDigits(Text, 9))
		{
			Error = FString::Printf(TEXT("-frames=%s: expected a whole number of frames (0 or more)"), *Text);
			return false;
		}
		OutFrames = FCString::Atoi(*Text);
		return true;
	}

	// The port stays in the command line for the engine to read; a value it would quietly
	// ignore is refused here instead.
	bool CheckPort(const FString& Text, FString& Error)
	{
		if (!IsPlainDigits(Text, 5) || FCString::Atoi(*Text) > 65535)
		{
			Error = FString::Printf(TEXT("-port=%s: expected a port number from 0 to 65535"), *Text);
			return false;
		}
		return true;
	}

	bool ParseDeltaTime(const FString& Text, float& OutDelta, FString& Error)
	{
		// Text that is no number becomes -1, so it fails the same range check as a real value that
		// is too small.
		const float Value = Text.IsNumeric() ? FCString::Atof(*Text) : -1.f;
		// Written as a negated comparison so that a NaN, which compares false with everything, is
		// refused as well.
		if (!(Value > 0.f) || Value > 10.f)
		{
			Error = FString::Printf(TEXT("-deltatime=%s: expected seconds per frame, more than 0 and at most 10"), *Text);
			return false;
		}
		OutDelta = Value;
		return true;
	}
}

bool FHostOptions::Parse(int32 ArgC, const char* const* ArgV, FHostOptions& Out, FString& Error)
{
	// Starts from the defaults, so nothing from an earlier use of Out remains. After a failure Out
	// may hold the arguments read before the bad one.
	Out = FHostOptions();
	TArray<FString> Quoted;
	for (int32 Index = 1; Index < ArgC; ++Index)
	{
		const FString Arg(ArgV[Index]);
		// Done before any branch, so options the host uses itself, and the help options, also stay
		// in the joined command line.
		Quoted.Add(QuoteForCommandLine(Arg));
		FString Value;
		// Help does not end the loop: a bad argument after it still fails the whole parse, so
		// "-help -bogus" reports the unknown option.
		if (IsHelp(Arg))
		{
			Out.bHelp = true;
			continue;
		}
		// Has to follow the help check, which accepts "--help". For "--frames=5" the message
		// suggests "-frames=5".
		if (Arg.StartsWith(TEXT("--")))
		{
			Error = FString::Printf(TEXT("%s: options take one dash (%s)"), *Arg, *Arg.RightChop(1));
			return false;
		}
		// The first matching branch takes the argument, so an option handled in this chain never
		// reaches the unknown-option check at its end. The port is only checked; its value travels
		// in the command line.
		if (MatchValue(Arg, TEXT("port"), Value))
		{
			if (!CheckPort(Value, Error))
			{
				return false;
			}
		}
		else if (MatchValue(Arg, TEXT("frames"), Value))
		{
			if (!ParseFrames(Value, Out.Frames, Error))
			{
				return false;
			}
			// Cleared even when the given count equals the default, because the flag records
			// whether a count was asked for; Run logs its notice about the default length only
			// while it is set.
			Out.bDefaultFrames = false;
		}
		else if (MatchValue(Arg, TEXT("seed"), Value))
		{
			// The engine reads it from the command line; a value it would misread is refused here.
			const bool bNegative = Value.StartsWith(TEXT("-"));
			// One leading minus is taken off before the digit check, so -42 passes while --42
			// still has a sign left and fails.
			if (!IsPlainDigits(bNegative ? Value.RightChop(1) : Value, 9))
			{
				Error = FString::Printf(TEXT("-seed=%s: expected a whole number"), *Value);
				return false;
			}
		}
		else if (MatchValue(Arg, TEXT("RunShots"), Value))
		{
			if (Value != TEXT("0") && Value != TEXT("1"))
			{
				Error = FString::Printf(TEXT("-RunShots=%s: expected 0 (no HUD pictures) or 1"), *Value);
				return false;
			}
		}
		else if (MatchValue(Arg, TEXT("ShotFrames"), Value))
		{
			if (!ParseShotFrames(Value, Out.ShotFrames, Error))
			{
				return false;
			}
		}
		else if (MatchValue(Arg, TEXT("ResX"), Value) || MatchValue(Arg, TEXT("ResY"), Value))
		{
			// The engine reads the size from the command line; one it would misread is refused here.
			if (!IsPlainDigits(Value, 5) || FCString::Atoi(*Value) < 1 || FCString::Atoi(*Value) > 16384)
			{
				// Prints the whole argument, since this branch serves both the width and the
				// height.
				Error = FString::Printf(TEXT("%s: expected a size of 1 to 16384 pixels"), *Arg);
				return false;
			}
		}
		else if (MatchValue(Arg, TEXT("deltatime"), Value))
		{
			if (!ParseDeltaTime(Value, Out.DeltaTime, Error))
			{
				return false;
			}
		}
		else if (MatchValue(Arg, TEXT("ExecCmds"), Value))
		{
			// Kept as one string; GetExecCommands splits it when the commands are run.
			Out.ExecCmds = Value;
		}
		else if (MatchValue(Arg, TEXT("Automation"), Value))
		{
			if (!ParseAutomationPorts(Value, Out.AutomationPorts, Error))
			{
				return false;
			}
			Out.bAutomation = true;
		}
		else if (Arg.Equals(TEXT("-Automation"), ESearchCase::IgnoreCase))
		{
			// Without a value the port list stays empty, which makes StartAutomation use its
			// default ports.
			Out.bAutomation = true;
		}
		else if (MatchValue(Arg, TEXT("saveddir"), Value))
		{
			Out.SavedDir = Value;
		}
		else if (MatchValue(Arg, TEXT("contentdir"), Value))
		{
			Out.ContentDir = Value;
		}
		else if (MatchValue(Arg, TEXT("modulesdir"), Value))
		{
			Out.ModulesDir = Value;
		}
		else if (MatchValue(Arg, TEXT("InputScript"), Value))
		{
			// An empty path means "no script" to the rest of the host, so an empty value would
			// otherwise start a run without input and without a word.
			if (Value.IsEmpty())
			{
				Error = TEXT("-InputScript=: expected the path of an input script");
				return false;
			}
			Out.InputScript = Value;
		}
		else if (MatchValue(Arg, TEXT("RunMap"), Value))
		{
			Out.RunMap = Value;
		}
		else if (MatchValue(Arg, TEXT("run"), Value))
		{
			// An empty name is how the host recognises a map run, so letting it through would
			// start the game instead of a tool.
			if (Value.IsEmpty())
			{
				Error = TEXT("-run=: expected the name of a tool");
				return false;
			}
			Out.Run = Value;
		}
		else if (Arg.Equals(TEXT("-realtime"), ESearchCase::IgnoreCase))
		{
			Out.bRealtime = true;
		}
		else if (Arg.Equals(TEXT("-FrameStats"), ESearchCase::IgnoreCase))
		{
			Out.bFrameStats = true;
		}
		else if (Arg.StartsWith(TEXT("-")) && !IsKnownOption(Arg))
		{
			// Only dashed arguments that no branch took and the table does not list end here. A
			// map name or an address has no dash, so it passes and stays in the command line,
			// where GetStartURL finds it.
			Error = FString::Printf(TEXT("unknown option %s; options: %s (-help explains them)"), *Arg, *ListOptionNames());
			return false;
		}
	}
	// Set last, from arguments that are already quoted, so a plain blank is enough to keep them
	// apart.
	Out.CommandLine = FString::Join(Quoted, TEXT(" "));
	return true;
}

TArray<FString> FHostOptions::GetExecCommands() const
{
	TArray<FString> Parts;
	ExecCmds.ParseIntoArray(Parts, TEXT(";"), true);
	TArray<FString> Commands;
	for (const FString& Part : Parts)
	{
		const FString Command = Part.TrimStartAndEnd();
		// The split drops only parts with no characters at all; a part of blanks is empty only
		// after trimming. "a; ;b" therefore gives two commands.
		if (!Command.IsEmpty())
		{
			Commands.Add(Command);
		}
	}
	return Commands;
}

FString FHostOptions::DescribeOptions()
{
	FString Text;
	for (const FOptionDoc& Doc : OptionDocs)
	{
		FString Name(Doc.Name);
		// Pads names to a common column. A name of 38 characters or more gets no gap before its
		// help text, so a longer entry needs a wider column.
		while (Name.Len() < 38)
		{
			Name.AppendChar(TEXT(' '));
		}
		Text += FString(TEXT("  ")) + Name + Doc.Help + TEXT("\n");
	}
	return Text;
}

FString FHostOptions::ListOptionNames()
{
	TArray<FString> Names;
	for (const FOptionDoc& Doc : OptionDocs)
	{
		// Lists bare names without their value forms: "-frames=N" appears as "-frames".
		Names.Add(FString(TEXT("-")) + OptionKey(Doc.Name));
	}
	return FString::Join(Names, TEXT(", "));
}
