/*
 * Pins down how console variables and commands are registered, found, set and reported through the
 * process-wide IConsoleManager. Values arrive by direct Set calls, by SetFromIni and by typed
 * lines given to ProcessUserConsoleInput, and a set-by priority decides whether a new value
 * replaces the current one. FLinesOutputDevice captures the replies, either passed in directly or
 * attached to GLog. The auto objects register on construction and unregister at the end of their
 * scope, but a variable's value is kept under its name, so a name used again would not start from
 * its default.
 */
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	// Keeps just the text of each message, so that tests can count lines and compare them exactly.
	class FLinesOutputDevice : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override { Lines.Add(Text); }
		TArray<FString> Lines;
	};

	// Clears Out first, so it holds the reply to this input alone. The result tells whether the
	// name was recognised, not whether a value was taken: a refused value still gives true, while
	// an unknown name or blank input gives false.
	bool RunInput(const TCHAR* Input, FLinesOutputDevice& Out)
	{
		Out.Lines.Reset();
		return IConsoleManager::Get().ProcessUserConsoleInput(Input, Out, nullptr);
	}
}

TEST(ConsoleVariableTests, SetByPriorityDecidesWhetherASetSticks)
{
	TAutoConsoleVariable<int32> Var(TEXT("Test.Console.Priority"), 1, TEXT("priority test"));
	IConsoleVariable* V = Var.AsVariable();
	struct FStep
	{
		const TCHAR* Value;
		EConsoleVariableFlags SetBy;
		int32 Expected;
	};
	// A set sticks when its priority is at least that of the last accepted one. Game setting ranks
	// below system settings, so 4 is refused and 3 stays; an equal priority replaces it with 5.
	// Once the console has set 6, code and command line are both refused, and only another console
	// set gives 9.
	const FStep Steps[] = {
		{TEXT("2"), ECVF_SetByScalability, 2},
		{TEXT("3"), ECVF_SetBySystemSettingsIni, 3},
		{TEXT("4"), ECVF_SetByGameSetting, 3},
		{TEXT("5"), ECVF_SetBySystemSettingsIni, 5},
		{TEXT("6"), ECVF_SetByConsole, 6},
		{TEXT("7"), ECVF_SetByCode, 6},
		{TEXT("8"), ECVF_SetByCommandline, 6},
		{TEXT("9"), ECVF_SetByConsole, 9},
	};
	for (const FStep& Step : Steps)
	{
		V->Set(Step.Value, Step.SetBy);
		EXPECT_EQ(Var.GetValueOnGameThread(), Step.Expected) << Step.Value;
	}
	// Refused sets leave the recorded priority alone as well as the value.
	EXPECT_EQ((uint32)V->GetFlags() & ECVF_SetByMask, (uint32)ECVF_SetByConsole);
	EXPECT_EQ(V->GetInt(), 9);
	EXPECT_FLOAT_EQ(V->GetFloat(), 9.f);
	EXPECT_TRUE(V->GetBool());
}

TEST(ConsoleVariableTests, ReadOnlyAndTypedParsing)
{
	TAutoConsoleVariable<int32> ReadOnly(TEXT("Test.Console.ReadOnly"), 5, TEXT(""), ECVF_ReadOnly);
	// Code and console cannot change a read-only variable, whatever their priority; the
	// configuration set below can.
	ReadOnly->Set(TEXT("6"), ECVF_SetByCode);
	ReadOnly->Set(TEXT("7"), ECVF_SetByConsole);
	EXPECT_EQ(ReadOnly.GetValueOnGameThread(), 5);
	ReadOnly->Set(TEXT("8"), ECVF_SetBySystemSettingsIni);
	EXPECT_EQ(ReadOnly.GetValueOnGameThread(), 8);

	TAutoConsoleVariable<float> Float(TEXT("Test.Console.Float"), 1.5f, TEXT(""));
	TAutoConsoleVariable<bool> Bool(TEXT("Test.Console.Bool"), false, TEXT(""));
	TAutoConsoleVariable<FString> Text(TEXT("Test.Console.String"), TEXT("abc"), TEXT(""));
	struct FCase
	{
		IConsoleVariable* Variable;
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	// Rows run in order on shared variables, so a rejected input expects the value of the row
	// before: "fast" and "3x" leave the 10 from "1e1", and "maybe" leaves the true from "on". A
	// number followed by other text is rejected whole, not read up to the first bad character.
	const FCase Cases[] = {
		{Float.AsVariable(), TEXT("2.5"), TEXT("2.5")},
		{Float.AsVariable(), TEXT("1e1"), TEXT("10")},
		{Float.AsVariable(), TEXT("fast"), TEXT("10")},
		{Float.AsVariable(), TEXT("3x"), TEXT("10")},
		{Bool.AsVariable(), TEXT("True"), TEXT("true")},
		{Bool.AsVariable(), TEXT("0"), TEXT("false")},
		{Bool.AsVariable(), TEXT("on"), TEXT("true")},
		{Bool.AsVariable(), TEXT("maybe"), TEXT("true")},
		{Text.AsVariable(), TEXT("two words"), TEXT("two words")},
	};
	for (const FCase& Case : Cases)
	{
		Case.Variable->Set(Case.Input, ECVF_SetByConsole);
		EXPECT_EQ(Case.Variable->GetString(), FString(Case.Expected)) << Case.Input;
	}
	EXPECT_EQ(Text.GetValueOnAnyThread(), FString(TEXT("two words")));
	EXPECT_TRUE(Bool.GetValueOnGameThread());
}

TEST(ConsoleVariableTests, NumbersMustBeFiniteAndAChangedValueOrAnIgnoredSetIsSaid)
{
	FLinesOutputDevice Log;
	// Set reports problems through GLog, so the device listens there.
	GLog->AddOutputDevice(&Log);
	TAutoConsoleVariable<float> Float(TEXT("Test.Console.Finite"), 1.5f, TEXT(""));
	TAutoConsoleVariable<int32> Int(TEXT("Test.Console.Whole"), 3, TEXT(""));
	TAutoConsoleVariable<bool> Bool(TEXT("Test.Console.Flag"), false, TEXT(""));
	TAutoConsoleVariable<int32> ReadOnly(TEXT("Test.Console.Locked"), 5, TEXT(""), ECVF_ReadOnly);
	struct FCase
	{
		IConsoleVariable* Variable;
		const TCHAR* Input;
		const TCHAR* Expected;
		// A word the one warning holds; null: no warning.
		const TCHAR* Warning;
	};
	// Rows build on each other here too. An integer variable drops the fraction towards zero and
	// says so: 5.7 gives 5 and -2.5 gives -2, while 6.0 loses nothing and stays silent. The range
	// is tested after the fraction is dropped, so 2147483647.5 fits but 2147483648.0 does not and
	// leaves the 6. For the float, 1e39 is refused because it is beyond the largest finite float,
	// about 3.4e38.
	const FCase Cases[] = {
		{Float.AsVariable(), TEXT("nan"), TEXT("1.5"), TEXT("cannot set 'nan'")},
		{Float.AsVariable(), TEXT("-inf"), TEXT("1.5"), TEXT("cannot set '-inf'")},
		{Float.AsVariable(), TEXT("Infinity"), TEXT("1.5"), TEXT("cannot set 'Infinity'")},
		{Float.AsVariable(), TEXT("1e39"), TEXT("1.5"), TEXT("cannot set '1e39'")},
		{Int.AsVariable(), TEXT("NaN"), TEXT("3"), TEXT("cannot set 'NaN'")},
		{Bool.AsVariable(), TEXT("inf"), TEXT("false"), TEXT("cannot set 'inf'")},
		{Int.AsVariable(), TEXT("5.7"), TEXT("5"), TEXT("'5.7' is not an integer; set to 5")},
		{Int.AsVariable(), TEXT("-2.5"), TEXT("-2"), TEXT("set to -2")},
		{Int.AsVariable(), TEXT("6.0"), TEXT("6"), nullptr},
		{Int.AsVariable(), TEXT("2147483648.0"), TEXT("6"), TEXT("cannot set '2147483648.0'")},
		{Int.AsVariable(), TEXT("2147483647.5"), TEXT("2147483647"), TEXT("'2147483647.5' is not an integer; set to 2147483647")},
		{Int.AsVariable(), TEXT("-2147483649"), TEXT("2147483647"), TEXT("cannot set '-2147483649', expected an integer from -2147483648 to 2147483647")},
		{Int.AsVariable(), TEXT("99999999999999999999"), TEXT("2147483647"), TEXT("cannot set '99999999999999999999'")},
		{Int.AsVariable(), TEXT("-2147483649.0"), TEXT("2147483647"), TEXT("cannot set '-2147483649.0'")},
		{Int.AsVariable(), TEXT("-2147483648"), TEXT("-2147483648"), nullptr},
		{Float.AsVariable(), TEXT("0.25"), TEXT("0.25"), nullptr},
		{ReadOnly.AsVariable(), TEXT("9"), TEXT("5"), TEXT("read-only console variable 'Test.Console.Locked'")},
	};
	for (const FCase& Case : Cases)
	{
		// Cleared for every row, so the expected count of one line belongs to a single Set.
		Log.Lines.Reset();
		Case.Variable->Set(Case.Input, ECVF_SetByConsole);
		EXPECT_EQ(Case.Variable->GetString(), FString(Case.Expected)) << Case.Input;
		if (Case.Warning)
		{
			ASSERT_EQ(Log.Lines.Num(), 1) << Case.Input;
			EXPECT_TRUE(Log.Lines[0].Contains(Case.Warning)) << *Log.Lines[0];
		}
		else
		{
			EXPECT_TRUE(Log.Lines.IsEmpty()) << Case.Input;
		}
	}
	GLog->RemoveOutputDevice(&Log);
}

TEST(ConsoleVariableTests, BoundVariableReadsAndWritesNativeStorage)
{
	float Native = 5.f;
	int32 Calls = 0;
	{
		// The variable works directly on Native: Set writes to it and runs the callback once, and
		// a direct write to Native shows up in GetString. Native must outlive Ref, hence the inner
		// scope.
		FAutoConsoleVariableRef Ref(TEXT("Test.Console.Bound"), Native, TEXT("bound"),
			FConsoleVariableDelegate::CreateLambda([&Calls](IConsoleVariable*) { ++Calls; }));
		IConsoleVariable* V = IConsoleManager::Get().FindConsoleVariable(TEXT("test.console.BOUND"));
		ASSERT_EQ(V, Ref.AsVariable());
		V->Set(TEXT("2.5"), ECVF_SetByConsole);
		EXPECT_EQ(Native, 2.5f);
		EXPECT_EQ(Calls, 1);
		Native = 7.f;
		EXPECT_EQ(V->GetString(), FString(TEXT("7")));
		// The typed accessor gives null for a bound variable even though its value is a float.
		EXPECT_EQ(V->AsVariableFloat(), nullptr);
	}
	// Once unregistered the variable no longer touches the storage.
	IConsoleManager::Get().SetFromIni(TEXT("Test.Console.Bound"), TEXT("9"), ECVF_SetByConsole);
	EXPECT_EQ(Native, 7.f);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("Test.Console.Bound")), nullptr);
}

TEST(ConsoleVariableTests, UnregisterOnDestructionKeepsState)
{
	{
		TAutoConsoleVariable<int32> Var(TEXT("Test.Console.Scoped"), 1, TEXT(""));
		EXPECT_TRUE(IConsoleManager::Get().IsNameRegistered(TEXT("Test.Console.Scoped")));
		// This value is kept when Var goes out of scope, although the name can no longer be found.
		Var->Set(TEXT("42"), ECVF_SetByConsole);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("Test.Console.Scoped")), nullptr);
	EXPECT_FALSE(IConsoleManager::Get().IsNameRegistered(TEXT("Test.Console.Scoped")));
	FLinesOutputDevice Out;
	EXPECT_FALSE(RunInput(TEXT("Test.Console.Scoped"), Out));

	// Registering the name again starts from the kept value.
	TAutoConsoleVariable<int32> Again(TEXT("Test.Console.Scoped"), 1, TEXT(""));
	// The kept 42 wins over the default 1 passed to the constructor.
	EXPECT_EQ(Again.GetValueOnGameThread(), 42);

	{
		// A command is likewise unregistered when its scope ends.
		FAutoConsoleCommand Command(TEXT("Test.Console.ScopedCommand"), TEXT(""), FConsoleCommandDelegate::CreateLambda([] {}));
		EXPECT_NE(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Console.ScopedCommand")), nullptr);
	}
	EXPECT_EQ(IConsoleManager::Get().FindConsoleObject(TEXT("Test.Console.ScopedCommand")), nullptr);
}

TEST(ConsoleInputTests, PrintsSetsAndRejectsWithOneLine)
{
	// The cheat flag does not stop typed input: the 7 entered below is accepted.
	TAutoConsoleVariable<int32> Var(TEXT("Test.Input.Count"), 20, TEXT("How many."), ECVF_Cheat);
	FLinesOutputDevice Out;

	EXPECT_TRUE(RunInput(TEXT("Test.Input.Count"), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Out.Lines[0], FString(TEXT("Test.Input.Count = \"20\"")));

	// Extra spaces and letter case do not matter, and the reply uses the spelling given at
	// registration.
	EXPECT_TRUE(RunInput(TEXT("  test.input.count   7 "), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Out.Lines[0], FString(TEXT("Test.Input.Count = \"7\"")));
	EXPECT_EQ(Var.GetValueOnGameThread(), 7);
	EXPECT_EQ((uint32)Var->GetFlags() & ECVF_SetByMask, (uint32)ECVF_SetByConsole);

	// A refusal is said once, on the input's own output; the log stays quiet.
	FLinesOutputDevice Logged;
	// A second device on the log separates what is logged from what goes to Out.
	GLog->AddOutputDevice(&Logged);
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Count abc"), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Out.Lines[0], FString(TEXT("Test.Input.Count: cannot set 'abc', expected an integer from -2147483648 to 2147483647")));
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Count -2147483649"), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_TRUE(Out.Lines[0].StartsWith(TEXT("Test.Input.Count: cannot set '-2147483649'"))) << *Out.Lines[0];
	// The rounding notice takes the place of the usual line with the new value, so there is still
	// just one line.
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Count 8.5"), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Out.Lines[0], FString(TEXT("Test.Input.Count: '8.5' is not an integer; set to 8")));
	// Puts the value back to 7, which later checks use to show that nothing else changed it.
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Count 7"), Out));
	GLog->RemoveOutputDevice(&Logged);
	// The streamed message is evaluated only when the check fails, that is when a line exists, so
	// an empty array is not indexed.
	EXPECT_TRUE(Logged.Lines.IsEmpty()) << *Logged.Lines[0];
	EXPECT_EQ(Var.GetValueOnGameThread(), 7);

	EXPECT_FALSE(RunInput(TEXT("Test.Input.Missing 3"), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Out.Lines[0], FString(TEXT("Unknown command 'Test.Input.Missing'")));

	// A question mark asks for help: the second line is the help text, and the value is not set.
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Count ?"), Out));
	ASSERT_EQ(Out.Lines.Num(), 2);
	EXPECT_EQ(Out.Lines[1], FString(TEXT("How many.")));
	EXPECT_EQ(Var.GetValueOnGameThread(), 7);

	TAutoConsoleVariable<int32> Fixed(TEXT("Test.Input.Fixed"), 5, TEXT(""), ECVF_ReadOnly);
	// The name is known, so the result is true, but the refusal takes one line and the value stays
	// 5.
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Fixed 6"), Out));
	EXPECT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Fixed.GetValueOnGameThread(), 5);

	EXPECT_FALSE(RunInput(TEXT("   "), Out));
	EXPECT_EQ(Out.Lines.Num(), 0);
}

TEST(ConsoleInputTests, CommandsReceiveArgumentsWorldAndOutput)
{
	TArray<FString> Seen;
	// A non-null marker that is never dereferenced, so finding null later proves that the command
	// stored the world it was given.
	UWorld* SeenWorld = reinterpret_cast<UWorld*>(0x1);
	FAutoConsoleCommandWithWorldAndArgs Command(TEXT("Test.Input.Echo"), TEXT("echo"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([&](const TArray<FString>& Args, UWorld* World) { Seen = Args; SeenWorld = World; }));
	FAutoConsoleCommandWithOutputDevice Printer(TEXT("Test.Input.Print"), TEXT(""),
		FConsoleCommandWithOutputDeviceDelegate::CreateLambda([](FOutputDevice& Ar) { Ar.Log(TEXT("printed")); }));

	FLinesOutputDevice Out;
	// Quotes join words into one argument and are removed, which gives three arguments: one, two
	// three and 4.
	EXPECT_TRUE(RunInput(TEXT("test.input.echo one \"two three\" 4"), Out));
	ASSERT_EQ(Seen.Num(), 3);
	EXPECT_EQ(Seen[1], FString(TEXT("two three")));
	// RunInput passes no world, and the command receives exactly that.
	EXPECT_EQ(SeenWorld, nullptr);
	EXPECT_TRUE(RunInput(TEXT("Test.Input.Print"), Out));
	ASSERT_EQ(Out.Lines.Num(), 1);
	EXPECT_EQ(Out.Lines[0], FString(TEXT("printed")));

	TArray<FString> Names;
	IConsoleManager::Get().ForEachConsoleObjectThatStartsWith(
		FConsoleObjectVisitor::CreateLambda([&Names](const TCHAR* Name, IConsoleObject*) { Names.Add(Name); }), TEXT("TEST.INPUT."));
	// The prefix matches in any case. Only the two commands are visited, because variables from
	// other tests under the same prefix are unregistered by now, and a kept value is no console
	// object.
	EXPECT_EQ(Names.Num(), 2);
	EXPECT_TRUE(Names.Contains(FString(TEXT("Test.Input.Echo"))));
}

TEST(ConsoleIniTests, ConfigurationValuesWaitForRegistration)
{
	IConsoleManager& Manager = IConsoleManager::Get();
	// The name is not registered yet, so the value waits for it; until then the variable cannot be
	// found.
	Manager.SetFromIni(TEXT("Test.Ini.Early"), TEXT("12"), ECVF_SetBySystemSettingsIni);
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("Test.Ini.Early")), nullptr);

	TAutoConsoleVariable<int32> Early(TEXT("Test.Ini.Early"), 3, TEXT(""));
	EXPECT_EQ(Early.GetValueOnGameThread(), 12);
	// Code has a higher priority than configuration; configuration a lower one than the console.
	Early->Set(TEXT("13"), ECVF_SetByCode);
	EXPECT_EQ(Early.GetValueOnGameThread(), 13);
	Manager.SetFromIni(TEXT("Test.Ini.Early"), TEXT("14"), ECVF_SetBySystemSettingsIni);
	EXPECT_EQ(Early.GetValueOnGameThread(), 13);

	TAutoConsoleVariable<bool> Cheat(TEXT("Test.Ini.Cheat"), false, TEXT(""), ECVF_Cheat);
	// Configuration may not set a cheat variable unless the last argument allows it, as the second
	// call shows.
	Manager.SetFromIni(TEXT("Test.Ini.Cheat"), TEXT("1"), ECVF_SetByConsoleVariablesIni);
	EXPECT_FALSE(Cheat.GetValueOnGameThread());
	Manager.SetFromIni(TEXT("Test.Ini.Cheat"), TEXT("1"), ECVF_SetByConsoleVariablesIni, true);
	EXPECT_TRUE(Cheat.GetValueOnGameThread());

	TAutoConsoleVariable<int32> Bad(TEXT("Test.Ini.Bad"), 4, TEXT(""));
	Manager.SetFromIni(TEXT("Test.Ini.Bad"), TEXT("four"), ECVF_SetBySystemSettingsIni);
	EXPECT_EQ(Bad.GetValueOnGameThread(), 4);
	// A value that cannot be parsed leaves the priority at the constructor's level too, so the
	// failed set does not block later ones of low priority.
	EXPECT_EQ((uint32)Bad->GetFlags() & ECVF_SetByMask, (uint32)ECVF_SetByConstructor);
}

// Names are found in any case of their letters, and only as themselves: '@' and '`' differ in
// the case bit alone but are not letters.
TEST(ConsoleLookupTests, NamesAreFoundInAnyCaseAndOnlyAsThemselves)
{
	IConsoleManager& Manager = IConsoleManager::Get();
	TAutoConsoleVariable<int32> Plain(TEXT("Test.Lookup.MixedCase"), 1, TEXT(""));
	// '@' is 0x40 and '`' is 0x60, the same distance apart as 'A' and 'a'. A comparison that
	// merely ignored that bit would mix up At and Grave.
	TAutoConsoleVariable<int32> At(TEXT("Test.Lookup.Mixed@Case"), 2, TEXT(""));
	TAutoConsoleVariable<int32> Grave(TEXT("Test.Lookup.Mixed`Case"), 3, TEXT(""));
	struct FCase
	{
		const TCHAR* Looked;
		IConsoleVariable* Expected;
	};
	// The last three rows are near misses: a letter short, a trailing space, and '`' in place of
	// the final letter. None may match.
	const FCase Cases[] = {
		{TEXT("Test.Lookup.MixedCase"), Plain.AsVariable()},
		{TEXT("TEST.LOOKUP.MIXEDCASE"), Plain.AsVariable()},
		{TEXT("test.lookup.mixed@case"), At.AsVariable()},
		{TEXT("TEST.LOOKUP.MIXED`CASE"), Grave.AsVariable()},
		{TEXT("Test.Lookup.MixedCas"), nullptr},
		{TEXT("Test.Lookup.MixedCase "), nullptr},
		{TEXT("Test.Lookup.Mixed@Cas`"), nullptr},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Manager.FindConsoleVariable(Case.Looked), Case.Expected) << Case.Looked;
	}
	// Unregistering ignores case like lookup does, but must remove only the '@' variable and leave
	// its '`' neighbour registered.
	Manager.UnregisterConsoleObject(TEXT("TEST.LOOKUP.MIXED@CASE"), false);
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("Test.Lookup.Mixed@Case")), nullptr);
	EXPECT_EQ(Manager.FindConsoleVariable(TEXT("Test.Lookup.Mixed`Case")), Grave.AsVariable());
}
