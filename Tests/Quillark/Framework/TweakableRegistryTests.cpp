/*
 * Exercises the tweakable registry with records that this code registers itself: lookup by name,
 * loading and reloading from an XML file, resets, range limits and the Blueprint accessors. The
 * records sit at namespace scope and are shared by the cases, so a changed value stays until
 * something resets it. The file fixture resets them before and after its cases and points the
 * project content directory at a temporary one, where WriteFile puts what LoadFromFile then reads.
 * A warning collector listens on GLog so that cases can check how many lines a load writes and
 * what they say; it must exist before the load it observes.
 */
#include "HAL/PlatformProcess.h"
#include "ZRNTweakableBlueprintLibrary.h"
#include "ZRNTweakableRegistry.h"

#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
	// Constructing a record enters it in the registry. The arguments are the name, the default,
	// whether the file may override it, and the two ends of its range. A default has to differ
	// from what the test files write, or a value that was not applied would go unnoticed: the
	// integer starts at 3 and the files give it 12 or 40.
	TZRNTweakable<bool> BoolOverridable(TEXT("corvain__test__bool_on"), false, true, 0.0f, 1.0f);
	// The file asks for true here, so the default false must survive a load. Code can still write
	// the value through GetMutable or the Blueprint setter.
	TZRNTweakable<bool> BoolLocked(TEXT("corvain__test__bool_locked"), false, false, 0.0f, 1.0f);
	TZRNTweakable<int32> IntValue(TEXT("corvain__test__int"), 3, true, 0.0f, 100.0f);
	TZRNTweakable<int32> IntNoExponent(TEXT("corvain__test__int_exponent"), 3, true, 0.0f, 100.0f);
	TZRNTweakable<int32> IntBlank(TEXT("corvain__test__int_blank"), 3, true, 0.0f, 100.0f);
	TZRNTweakable<float> FloatTypedAsInt(TEXT("corvain__test__float_as_int"), 1.5f, true, 0.0f, 10.0f);
	// The range reaches below zero so that the file's -4.25 is stored as written and not limited.
	TZRNTweakable<float> FloatTwice(TEXT("corvain__test__float_twice"), 1.0f, true, -10.0f, 10.0f);
	TZRNTweakable<FVector> VectorFull(TEXT("corvain__test__vector_a"), FVector(1.0f, 2.0f, 3.0f), true, -10.0f, 10.0f);
	// Its element leaves out z. The test expects the whole default (1, 2, 3) afterwards, not (7,
	// 8, 3).
	TZRNTweakable<FVector> VectorMissingZ(TEXT("corvain__test__vector_b"), FVector(1.0f, 2.0f, 3.0f), true, 0.0f, 10.0f);
	// The file mixes forms on purpose: "3.7" is cut to 3 and "+4" is read as 4, so the result is
	// (1, -2, 3, 4).
	TZRNTweakable<FIntVector4> IntVector4Value(TEXT("corvain__test__intvector4"), FIntVector4(0, 0, 0, 0), true, -10.0f, 10.0f);
	// Defaults outside their ranges, as a few of the game's are.
	TZRNTweakable<float> FloatRanged(TEXT("corvain__test__float_ranged"), 4000.0f, true, -1000.0f, 1000.0f);
	TZRNTweakable<int32> IntRanged(TEXT("corvain__test__int_ranged"), -7, true, 0.0f, 400.0f);
	// The ends lie inside the tested components: x="0" must rise to 0.01 and z="9" must fall to 2,
	// while 1.5 passes untouched.
	TZRNTweakable<FVector> VectorRanged(TEXT("corvain__test__vector_ranged"), FVector(1.0f, 1.0f, 1.0f), true, 0.01f, 2.0f);
	TZRNTweakable<FLinearColor> ColorValue(TEXT("corvain__test__color"), FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), true, 0.0f, 1.0f);
	TZRNTweakable<FVector2D> Vector2DValue(TEXT("corvain__test__vector2d"), FVector2D(0.0f, 0.0f), true, 0.0f, 1.0f);
	// A trigger takes no default and no range. The file's value="true" must neither set it nor
	// mark it as loaded.
	FZRNTweakableTrigger TriggerValue(TEXT("corvain__test__trigger"));

	// An element's name is the tweakable's name, matched without regard to case. Accepted here are
	// "TRUE" for a bool and "12.9" for an integer, which becomes 12. Refused are the exponent in
	// "1e3", the leading blank in " 5", and y="abc", which also discards the good x beside it. The
	// name written twice shows which of two values a full load keeps.
	const TCHAR* const GoodFile = TEXT(R"(<?xml version="1.0"?>
<Tweakables>
	<CORVAIN__TEST__BOOL_ON Type="bool" value="TRUE" />
	<corvain__test__bool_locked Type="Bool" value="true" />
	<corvain__test__int Type="Int" value="12.9" />
	<corvain__test__int_exponent Type="Int" value="1e3" />
	<corvain__test__int_blank Type="Int" value=" 5" />
	<corvain__test__float_as_int Type="Int" value="7" />
	<corvain__test__float_twice Type="Float" value="2.5" />
	<corvain__test__float_twice Type="Float" value="-4.25" />
	<corvain__test__vector_a Type="Vector" x="4" y="5.5" z="-6" />
	<corvain__test__vector_b Type="Vector" x="7" y="8" />
	<corvain__test__intvector4 Type="IntVector4" x="1" y="-2" z="3.7" w="+4" />
	<corvain__test__color Type="LinearColor" r="0.25" g="0.5" b="0.75" a="0" />
	<corvain__test__vector2d Type="Vector2D" x="1" y="abc" />
	<corvain__test__trigger Type="Trigger" value="true" />
	<corvain__test__not_registered Type="Int" value="1" />
</Tweakables>
)");

	// The warnings logged while it lives.
	class FWarnings : public FOutputDevice
	{
	public:
		// Registering in the constructor means that lines logged before this object exists are not
		// counted.
		FWarnings() { GLog->AddOutputDevice(this); }
		// GLog holds a plain pointer to this device, so it has to be removed before the object
		// goes, or the next log line would be written through a dangling pointer.
		virtual ~FWarnings() override { GLog->RemoveOutputDevice(this); }
		virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName&) override
		{
			// Verbosity values grow as severity falls, so this takes errors as well as warnings
			// and drops ordinary log lines. Cases that expect exactly one line depend on that.
			if (Verbosity <= ELogVerbosity::Warning)
			{
				Lines.Add(Text);
			}
		}
		TArray<FString> Lines;
	};

	// Gives a case an empty content directory and records at their defaults, and puts both back
	// afterwards. The order in SetUp matters: the old directory is saved before it is replaced.
	class FTweakableFileTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			// One directory per process: ctest runs the cases of this suite side by side.
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())),
				FString::Printf(TEXT("TweakableTestContent-%u"), FPlatformProcess::GetCurrentProcessId()));
			// A run that ended early may have left files under the same process id; a case that
			// expects no file would then read them.
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
			FPaths::SetProjectContentDir(ContentDir);
			// Plain TEST cases and earlier file cases share these records, so the starting values
			// are not taken for granted.
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
		}

		void TearDown() override
		{
			FZRNTweakableRegistry::Get().ResetAllToDefaults();
			// The project path is restored before the temporary directory is deleted, so it does
			// not point at a directory that is gone.
			FPaths::SetProjectContentDir(PreviousContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void WriteFile(const TCHAR* Text)
		{
			// Nothing creates the directory in SetUp, which leaves the "no file" state intact
			// until a case writes. The file path is asked for at each call, because it has to
			// follow the content directory set by the fixture.
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(FZRNTweakableRegistry::GetTweakablesFilePath()), true);
			// ASSERT_TRUE returns from this helper and not from the calling test, and it requires
			// the helper to return void.
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *FZRNTweakableRegistry::GetTweakablesFilePath()));
		}

		// The project's content directory as it was before the case, needed by TearDown.
		FString PreviousContentDir;
		FString ContentDir;
	};
}

TEST(TweakableRegistry, GetReturnsOneRegistryHoldingRegisteredRecords)
{
	EXPECT_EQ(&FZRNTweakableRegistry::Get(), &FZRNTweakableRegistry::Get());

	// A record that is not among those above, so finding it shows that the registry also holds the
	// framework's own tweakables.
	FZRNTweakable* Framework = FZRNTweakableRegistry::FindTweakable(TEXT("corvain_levelgenstreamingactor_lod_pop_fix"));
	ASSERT_NE(Framework, nullptr);
	EXPECT_EQ(Framework->Type, EZRNTweakableType::Bool);
	EXPECT_EQ(Framework->bOverridable, 1);
	EXPECT_EQ(Framework->RangeMin, -1000.0f);
	EXPECT_EQ(Framework->RangeMax, 1000.0f);
	EXPECT_TRUE(*static_cast<bool*>(Framework->DefaultValue));

	// The value and the default of a bool are two adjacent bytes.
	EXPECT_EQ(static_cast<uint8*>(BoolOverridable.Value) + 1, static_cast<uint8*>(BoolOverridable.DefaultValue));

	// The lookup ignores case: "INT" finds the record registered as "int", through the FString
	// overload as well.
	EXPECT_EQ(FZRNTweakableRegistry::FindTweakable(FString(TEXT("corvain__test__INT"))), &IntValue);
	EXPECT_EQ(FZRNTweakableRegistry::FindTweakable(FString(TEXT("corvain__test__missing"))), nullptr);
}

TEST(TweakableRegistry, RecordLeavesTheRegistryWhenItsStorageGoes)
{
	// Allocated on the heap so that the test decides when the storage goes. Its destructor must
	// take the record out, or a later lookup would return a pointer to freed memory.
	auto* Temporary = new TZRNTweakable<int32>(TEXT("corvain__test__temporary"), 1, true, 0.0f, 1.0f);
	EXPECT_EQ(FZRNTweakableRegistry::FindTweakable(FName(TEXT("corvain__test__temporary"))), Temporary);
	delete Temporary;
	EXPECT_EQ(FZRNTweakableRegistry::FindTweakable(FName(TEXT("corvain__test__temporary"))), nullptr);
}

TEST_F(FTweakableFileTest, FileOverridesWhatItMayAndNothingElse)
{
	WriteFile(GoodFile);
	FZRNTweakableRegistry& Registry = FZRNTweakableRegistry::Get();
	Registry.LoadFromFile();

	EXPECT_TRUE(BoolOverridable.Get());
	EXPECT_FALSE(BoolLocked.Get());
	// "12.9" loses its fraction; rounding would have given 13.
	EXPECT_EQ(IntValue.Get(), 12);
	EXPECT_EQ(IntNoExponent.Get(), 3);
	EXPECT_EQ(IntBlank.Get(), 3);
	EXPECT_EQ(FloatTypedAsInt.Get(), 1.5f);
	// Of 2.5 and then -4.25, a full load leaves the later one.
	EXPECT_EQ(FloatTwice.Get(), -4.25f);
	EXPECT_EQ(VectorFull.Get(), FVector(4.0f, 5.5f, -6.0f));
	EXPECT_EQ(VectorMissingZ.Get(), FVector(1.0f, 2.0f, 3.0f));
	EXPECT_EQ(IntVector4Value.Get(), FIntVector4(1, -2, 3, 4));
	EXPECT_EQ(ColorValue.Get(), FLinearColor(0.25f, 0.5f, 0.75f, 0.0f));
	// x="1" was readable, but y was not, so x stays 0 too: a vector is taken whole or not at all.
	EXPECT_EQ(Vector2DValue.Get(), FVector2D(0.0f, 0.0f));
	EXPECT_FALSE(TriggerValue.Get());

	// Being loaded and being changed are separate things: the float typed as Int keeps 1.5 yet
	// counts as loaded, while a value that failed to convert does not count.
	struct FLoadedCase
	{
		const FZRNTweakable* Tweakable;
		bool bLoaded;
	};
	const FLoadedCase Cases[] = {
		{ &BoolOverridable, true },
		{ &BoolLocked, false },
		{ &IntValue, true },
		{ &IntNoExponent, false },
		{ &FloatTypedAsInt, true }, // a type mismatch still counts as read
		{ &VectorMissingZ, false },
		{ &Vector2DValue, false },
		{ &TriggerValue, false },
		{ nullptr, false },
	};
	for (const FLoadedCase& Case : Cases)
	{
		EXPECT_EQ(Registry.IsLoadedFromFile(Case.Tweakable), Case.bLoaded)
			<< (Case.Tweakable ? *Case.Tweakable->GetName().ToString() : "null");
	}
}

TEST_F(FTweakableFileTest, MissingOrMalformedFileChangesNothing)
{
	// The null entry has to come first, because the entries after it write a file that stays on
	// disk. The unclosed document carries a value of 9, which would show up if elements were
	// applied before the whole text had parsed.
	const TCHAR* const BadFiles[] = {
		nullptr, // no file at all
		TEXT(""),
		TEXT("<Tweakables><corvain__test__int Type=\"Int\" value=\"9\">"),
		TEXT("not xml at all"),
	};
	for (const TCHAR* Bad : BadFiles)
	{
		if (Bad)
		{
			WriteFile(Bad);
		}
		FZRNTweakableRegistry::Get().LoadFromFile();
		EXPECT_EQ(IntValue.Get(), 3);
		EXPECT_FALSE(BoolOverridable.Get());
	}
}

TEST_F(FTweakableFileTest, AFileThatDoesNotParseIsNamedWithItsLineAndTheParsersMessage)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Where;
	};
	const FCase Cases[] = {
		{TEXT("<Tweakables>\n\t<corvain__test__int Type=\"Int\" value=\"9\">\n</Tweakables>\n"), TEXT("line 3,")},
		{TEXT("<Tweakables>\n<a x=\"1 />"), TEXT("line 2,")},
		{TEXT("<Tweakables><x></Tweakables>"), TEXT("line 1,")},
	};
	for (const FCase& Case : Cases)
	{
		WriteFile(Case.Text);
		// Built anew for each case and after the file is written, so that the count covers this
		// load alone.
		FWarnings Warnings;
		FZRNTweakableRegistry::Get().LoadFromFile();
		ASSERT_EQ(Warnings.Lines.Num(), 1) << Case.Text;
		const FString& Line = Warnings.Lines[0];
		EXPECT_TRUE(Line.Contains(FZRNTweakableRegistry::GetTweakablesFilePath())) << *Line;
		EXPECT_TRUE(Line.Contains(Case.Where)) << *Line;
		// The parser's own words follow the place.
		EXPECT_GT(Line.Len(), Line.Find(Case.Where) + FCString::Strlen(Case.Where) + 10) << *Line;
		// The first case holds value="9", so 3 shows that nothing was taken from a document that
		// later failed.
		EXPECT_EQ(IntValue.Get(), 3);
	}

	// No file at all is normal and says nothing.
	IFileManager::Get().Delete(*FZRNTweakableRegistry::GetTweakablesFilePath());
	// A second collector, since the one in the loop ended with its last pass.
	FWarnings Warnings;
	FZRNTweakableRegistry::Get().LoadFromFile();
	EXPECT_TRUE(Warnings.Lines.IsEmpty());
}

TEST_F(FTweakableFileTest, AValueThatDoesNotConvertIsRefusedWithOneLineAndTheTweakableKeepsItsValue)
{
	// Far more digits than an int32 or a float can hold. The expected integer message gives the
	// length, 400 characters, instead of repeating the text.
	const std::string FourHundredDigits(400, '9');
	struct FCase
	{
		std::string Element;
		const FZRNTweakable* Tweakable;
		// What the line says of the value; empty: the value converts and no line is written.
		const char* Said;
	};
	// Conversion is judged before the range: "2147483648" is refused, not lowered to the maximum
	// of 100. The limit applies after the fraction is dropped, so "-2147483648.7" still converts.
	// Exponents and "nan" count as no number at all, and bytes that are not valid text appear in
	// the message as \xFF escapes.
	const FCase Cases[] = {
		{R"(<corvain__test__bool_on Type="Bool" value="yes" />)", &BoolOverridable, R"(value="yes" is neither "true" nor "false")"},
		{R"(<corvain__test__bool_on Type="Bool" value="1" />)", &BoolOverridable, R"(value="1" is neither)"},
		{R"(<corvain__test__bool_on Type="Bool" value="" />)", &BoolOverridable, R"(value="" is empty)"},
		{R"(<corvain__test__bool_on Type="Bool" />)", &BoolOverridable, "has no value"},
		{R"(<corvain__test__int Type="Int" value="true" />)", &IntValue, R"(value="true" is not a number)"},
		{R"(<corvain__test__int Type="Int" value="2147483648" />)", &IntValue, R"(value="2147483648" is beyond the range of a 32-bit integer)"},
		{R"(<corvain__test__int Type="Int" value=")" + FourHundredDigits + R"(" />)", &IntValue, "(400 characters) is beyond the range of a 32-bit integer"},
		{R"(<corvain__test__int Type="Int" value="-2147483648.7" />)", &IntValue, ""},
		{R"(<corvain__test__float_twice Type="Float" value="nan" />)", &FloatTwice, R"(value="nan" is not a number)"},
		{R"(<corvain__test__float_twice Type="Float" value="1e309" />)", &FloatTwice, R"(value="1e309" is not a number)"},
		{R"(<corvain__test__float_twice Type="Float" value=")" + FourHundredDigits + R"(" />)", &FloatTwice, "is beyond the range of a float"},
		{R"(<corvain__test__float_twice Type="Float" value="340282346638528859811704183484516925440" />)", &FloatTwice, ""},
		{"<corvain__test__float_twice Type=\"Float\" value=\"2\xff\xfe\" />", &FloatTwice, R"(value="2\xFF\xFE" is not a number)"},
		{R"(<corvain__test__vector_a Type="Vector" x="1" y="abc" z="3" />)", &VectorFull, R"(y="abc" is not a number)"},
		{R"(<corvain__test__intvector4 Type="IntVector4" x="1" y="2" z="3" w="-2147483649" />)", &IntVector4Value, R"(w="-2147483649" is beyond)"},
	};
	const FString Path = FZRNTweakableRegistry::GetTweakablesFilePath();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Element);
		FZRNTweakableRegistry::Get().ResetAllToDefaults();
		const std::string Text = "<Tweakables>\n\t" + Case.Element + "\n</Tweakables>\n";
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Path), true);
		// The bytes are saved as they are, because one case contains bytes that are not valid
		// UTF-8 and a string conversion would alter them.
		ASSERT_TRUE(FFileHelper::SaveArrayToFile(reinterpret_cast<const uint8*>(Text.data()), static_cast<int64>(Text.size()), *Path));
		const int32 Size = GetTweakableValueSize(Case.Tweakable->Type);
		// A copy of the raw bytes lets one comparison serve bools, numbers and vectors alike.
		const TArray<uint8> Before(static_cast<const uint8*>(Case.Tweakable->Value), Size);
		FWarnings Warnings;
		FZRNTweakableRegistry::Get().LoadFromFile();
		const bool bConverts = *Case.Said == 0;
		if (bConverts)
		{
			EXPECT_TRUE(Warnings.Lines.IsEmpty());
			// A converted value must differ from the default even after limiting: the large
			// negative integer ends at 0 instead of 3, and the huge float at 10 instead of 1.
			EXPECT_NE(TArray<uint8>(static_cast<const uint8*>(Case.Tweakable->Value), Size), Before);
			continue;
		}
		ASSERT_EQ(Warnings.Lines.Num(), 1);
		const FString& Line = Warnings.Lines[0];
		EXPECT_TRUE(Line.Contains(Path)) << *Line;
		EXPECT_TRUE(Line.Contains(Case.Tweakable->GetName().ToString())) << *Line;
		EXPECT_TRUE(Line.Contains(UTF8_TO_TCHAR(Case.Said))) << *Line;
		EXPECT_EQ(TArray<uint8>(static_cast<const uint8*>(Case.Tweakable->Value), Size), Before) << "the refused value changed the tweakable";
	}
}

TEST_F(FTweakableFileTest, ResetsAndReloadRestoreTheRightValues)
{
	WriteFile(GoodFile);
	FZRNTweakableRegistry& Registry = FZRNTweakableRegistry::Get();
	Registry.LoadFromFile();

	// Written directly, since the file cannot change this record. The reset that follows must undo
	// it and leave the overridable 12 from the file alone.
	BoolLocked.GetMutable() = true;
	Registry.ResetNonOverridableToDefaults();
	EXPECT_FALSE(BoolLocked.Get());
	EXPECT_EQ(IntValue.Get(), 12);

	Registry.ResetAllToDefaults();
	EXPECT_EQ(IntValue.Get(), 3);
	EXPECT_EQ(VectorFull.Get(), FVector(1.0f, 2.0f, 3.0f));

	// Reload applies only the first element naming the record.
	Registry.ReloadFromFile(&FloatTwice);
	// A full load would have given -4.25. The integer stays at 3 because a reload touches just the
	// record it is given.
	EXPECT_EQ(FloatTwice.Get(), 2.5f);
	EXPECT_EQ(IntValue.Get(), 3);
	// Passing null must be harmless.
	Registry.ReloadFromFile(nullptr);
}

TEST(TweakableBlueprintLibrary, AccessorsCheckNameAndType)
{
	// Starts as Success so that the first Failed has to come from the call itself.
	EZRNTweakableBPState State = EZRNTweakableBPState::Success;

	// The integer record is not converted for the float accessor; a wrong type gives back the
	// caller's fallback of 8.
	EXPECT_EQ(UZRNTweakableBlueprintLibrary::GetTweakableValueFloat(TEXT("corvain__test__int"), 8.0f, State), 8.0f);
	EXPECT_EQ(State, EZRNTweakableBPState::Failed);

	EXPECT_EQ(UZRNTweakableBlueprintLibrary::GetTweakableValueInt(TEXT("corvain__test__int"), 8, State), IntValue.Get());
	EXPECT_EQ(State, EZRNTweakableBPState::Success);

	// The result is the value passed in, not a sign of success. For an unknown name it is still
	// true, and State alone tells of the failure.
	EXPECT_TRUE(UZRNTweakableBlueprintLibrary::SetTweakableValueBool(TEXT("corvain__test__nothing"), true, State));
	EXPECT_EQ(State, EZRNTweakableBPState::Failed);

	// Setters ignore the overridable flag.
	EXPECT_TRUE(UZRNTweakableBlueprintLibrary::SetTweakableValueBool(TEXT("corvain__test__bool_locked"), true, State));
	EXPECT_EQ(State, EZRNTweakableBPState::Success);
	EXPECT_TRUE(BoolLocked.Get());
	BoolLocked.GetMutable() = false;

	const FVector NewVector(9.0f, 8.0f, 7.0f);
	EXPECT_EQ(UZRNTweakableBlueprintLibrary::SetTweakableValueVector(TEXT("corvain__test__vector_a"), NewVector, State), NewVector);
	EXPECT_EQ(State, EZRNTweakableBPState::Success);
	EXPECT_EQ(VectorFull.Get(), NewVector);
	// A plain TEST has no TearDown, so the vector written above has to be reset here.
	FZRNTweakableRegistry::Get().ResetAllToDefaults();
}

// Every element the registry cannot use says so in one line with its file and line: a name no
// tweakable has, a type that is not the tweakable's (empty or unknown too), a second setting of
// one tweakable (the later value is taken), a value that does not convert.
TEST_F(FTweakableFileTest, AnElementTheRegistryCannotUseIsNamedWithItsLine)
{
	struct FCase
	{
		const TCHAR* Element;
		const TCHAR* Said;
	};
	const FCase Cases[] = {
		{TEXT("<corvain__test__nobody Type=\"Int\" value=\"1\" />"), TEXT(":3: no tweakable is named corvain__test__nobody")},
		{TEXT("<corvain__test__int Type=\"Float\" value=\"1\" />"), TEXT(":3: corvain__test__int is a tweakable of type Int, not Type=\"Float\"")},
		{TEXT("<corvain__test__int Type=\"\" value=\"1\" />"), TEXT(":3: corvain__test__int is a tweakable of type Int, not Type=\"\"")},
		{TEXT("<corvain__test__int value=\"1\" />"), TEXT(":3: corvain__test__int is a tweakable of type Int, not Type=\"\"")},
		{TEXT("<corvain__test__int Type=\"Banana\" value=\"1\" />"), TEXT(":3: corvain__test__int is a tweakable of type Int, not Type=\"Banana\"")},
		{TEXT("<corvain__test__int Type=\"Int\" value=\"true\" />"), TEXT(":3: corvain__test__int (Int) value=\"true\" is not a number")},
		{TEXT("<corvain__test__int Type=\"Int\" value=\"4\" />\n\t<corvain__test__int Type=\"Int\" value=\"5\" />"),
			TEXT(":4: corvain__test__int is set again (first on line 3); the later value is taken")},
	};
	for (const FCase& Case : Cases)
	{
		FZRNTweakableRegistry::Get().ResetAllToDefaults();
		WriteFile(*FString::Printf(TEXT("<?xml version=\"1.0\"?>\n<Tweakables>\n\t%s\n</Tweakables>\n"), Case.Element));
		FWarnings Warnings;
		FZRNTweakableRegistry::Get().LoadFromFile();
		ASSERT_EQ(Warnings.Lines.Num(), 1) << Case.Element;
		EXPECT_TRUE(Warnings.Lines[0].Contains(FZRNTweakableRegistry::GetTweakablesFilePath() + Case.Said)) << *Warnings.Lines[0];
	}
	// The loop resets before each case and not after, so this reads what the last case left. The
	// repeated setting must therefore stay last in the table.
	EXPECT_EQ(IntValue.Get(), 5) << "a repeated setting takes the later value";
}

TEST_F(FTweakableFileTest, AFileValueIsHeldToItsRangeButADefaultNever)
{
	FZRNTweakableRegistry& Registry = FZRNTweakableRegistry::Get();
	Registry.ResetAllToDefaults();
	EXPECT_EQ(FloatRanged.Get(), 4000.0f) << "a default outside its range stands";
	EXPECT_EQ(IntRanged.Get(), -7);
	struct FCase
	{
		const TCHAR* Element;
		TFunction<bool()> Holds;
		const TCHAR* What;
	};
	// A value outside the range is moved to the nearer end, not refused: 5000 becomes 1000 and
	// -1000.5 becomes -1000. The conditions are functions because they have to read the records
	// after the load.
	const FCase Cases[] = {
		{TEXT("<corvain__test__float_ranged Type=\"Float\" value=\"5000\" />"), [] { return FloatRanged.Get() == 1000.0f; }, TEXT("above: the maximum")},
		{TEXT("<corvain__test__float_ranged Type=\"Float\" value=\"-1000.5\" />"), [] { return FloatRanged.Get() == -1000.0f; }, TEXT("below: the minimum")},
		{TEXT("<corvain__test__float_ranged Type=\"Float\" value=\"12.5\" />"), [] { return FloatRanged.Get() == 12.5f; }, TEXT("inside: as written")},
		{TEXT("<corvain__test__int_ranged Type=\"Int\" value=\"-3\" />"), [] { return IntRanged.Get() == 0; }, TEXT("an integer below")},
		{TEXT("<corvain__test__int_ranged Type=\"Int\" value=\"2147483647\" />"), [] { return IntRanged.Get() == 400; }, TEXT("the largest integer")},
		{TEXT("<corvain__test__vector_ranged Type=\"Vector\" x=\"0\" y=\"1.5\" z=\"9\" />"), [] { return VectorRanged.Get() == FVector(0.01f, 1.5f, 2.0f); }, TEXT("each component alike")},
	};
	for (const FCase& Case : Cases)
	{
		Registry.ResetAllToDefaults();
		WriteFile(*FString::Printf(TEXT("<?xml version=\"1.0\"?>\n<Tweakables>\n\t%s\n</Tweakables>\n"), Case.Element));
		Registry.LoadFromFile();
		EXPECT_TRUE(Case.Holds()) << Case.What;
	}
	Registry.ResetAllToDefaults();
}

TEST_F(FTweakableFileTest, ASecondFileWinsOverTheFirstAndAMissingOneIsNamedAndChangesNothing)
{
	WriteFile(TEXT(R"(<Tweakables><corvain__test__int Type="Int" value="12" /><corvain__test__float_twice Type="Float" value="2.5" /></Tweakables>)"));
	FZRNTweakableRegistry& Registry = FZRNTweakableRegistry::Get();
	Registry.LoadFromFile();
	const FString Second = FPaths::Combine(ContentDir, TEXT("Run.xml"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT(R"(<Tweakables><corvain__test__int Type="Int" value="40" /><corvain__test__bool_locked Type="Bool" value="true" /></Tweakables>)"), *Second));
	// The result counts the values taken: the integer counts, the locked bool does not.
	EXPECT_EQ(Registry.LoadOverridesFromFile(Second), 1) << "the locked one is not read";
	EXPECT_EQ(IntValue.Get(), 40);
	EXPECT_EQ(FloatTwice.Get(), 2.5f) << "what the second file leaves keeps the first's value";
	EXPECT_FALSE(BoolLocked.Get());
	EXPECT_TRUE(Registry.IsLoadedFromFile(&IntValue));

	FWarnings Warnings;
	// A file named explicitly is expected to exist, so its absence is warned about, unlike that of
	// the standard file.
	EXPECT_EQ(Registry.LoadOverridesFromFile(FPaths::Combine(ContentDir, TEXT("Missing.xml"))), 0);
	EXPECT_EQ(IntValue.Get(), 40);
	ASSERT_EQ(Warnings.Lines.Num(), 1);
	EXPECT_TRUE(Warnings.Lines[0].Contains(TEXT("Missing.xml")));
}
