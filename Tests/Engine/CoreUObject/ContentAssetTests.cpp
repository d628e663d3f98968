/*
 * Writes text assets into a temporary content directory and loads them through the ordinary object
 * calls, to show how a /Game path becomes a file, a package and an object or a class. The fixture
 * redirects the project's content directory around each case, and WriteAsset supplies the files.
 * Cases check the results, what stays unregistered after a failed load, package dependencies,
 * translators and class handlers. Nothing here unregisters loaded objects, so cases in one process
 * must use different package paths. Translators, handlers and changed defaults are global, so the
 * case that sets them puts them back.
 */
#include "ReflectionTestTypes.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Private/ContentAssetLoader.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/ContentClassHandlers.h"
#include "UObject/ContentFileTranslators.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	using UE::CoreUObject::Private::ContentAssetFileName;

	const TCHAR* const ThingClass = TEXT("/Script/CoreUObjectTests.TestThing");
	const TCHAR* const AssetClass = TEXT("/Script/CoreUObjectTests.TestContentAsset");

	// Gives a case an empty content directory of its own and puts the project's setting back
	// afterwards.
	class FContentAssetTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			// One directory per process: ctest runs the cases side by side.
			ContentDir = FPaths::Combine(FString(UTF8_TO_TCHAR(::testing::TempDir().c_str())),
				FString::Printf(TEXT("ContentAssetTest-%u"), FPlatformProcess::GetCurrentProcessId())) + TEXT("/");
			// Clears what an earlier process with the same id may have left; false tolerates a
			// directory that is not there and true removes the whole tree.
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
			FPaths::SetProjectContentDir(ContentDir);
		}

		void TearDown() override
		{
			FPaths::SetProjectContentDir(PreviousContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		// RelativePath includes the extension, so the same helper writes .asset and .label files.
		// The ASSERT returns from this helper alone: the failure is recorded, but the calling case
		// carries on.
		void WriteAsset(const FString& RelativePath, const FString& Text)
		{
			const FString File = ContentDir + RelativePath;
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *File));
		}

		FString PreviousContentDir;
		FString ContentDir;
	};
}

TEST_F(FContentAssetTest, LoadsAnObjectWithInstancedPartsAndRegistersItAtItsPath)
{
	// Parts are named blocks inside the outer block, and later lines refer to them by that bare
	// name, as in Part=Right. The three %s take the asset class once and the thing class twice.
	WriteAsset(TEXT("Assets/Sample.asset"), FString::Printf(TEXT(
		"; a sample asset\n"
		"Begin Object Class=%s\n"
		"\tLabel=\"first asset\"\n"
		"\tBegin Object Class=%s Name=Left\n"
		"\t\tNumbers=(1,2,3)\n"
		"\tEnd Object\n"
		"\n"
		"\t# the second part\n"
		"\tBegin Object Class=%s Name=Right\n"
		"\t\tLocation=(X=1,Y=2,Z=3)\n"
		"\tEnd Object\n"
		"\tPart=Right\n"
		"\tParts=(Left,Right)\n"
		"\tPlacement=(Rotation=(Yaw=90),Translation=(X=100,Z=5),Scale3D=(X=2,Y=2,Z=2))\n"
		"End Object\n"), AssetClass, ThingClass, ThingClass));

	UTestContentAsset* Asset = LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Assets/Sample.Sample"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->GetPathName(), TEXT("/Game/Assets/Sample.Sample"));
	EXPECT_EQ(Asset->Label, TEXT("first asset"));
	ASSERT_EQ(Asset->Parts.Num(), 2);
	EXPECT_EQ(Asset->Parts[0]->GetOuter(), Asset);
	EXPECT_EQ(Asset->Parts[0]->Numbers, TArray<int32>({1, 2, 3}));
	EXPECT_EQ(Asset->Part, Asset->Parts[1]);
	EXPECT_TRUE(Asset->Part->Location.Equals(FVector(1.f, 2.f, 3.f)));
	// Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), a yaw of 90 degrees
	// turns it to (0,2,0), and adding (100,0,5) gives (100,2,5). The tolerance covers rounding in
	// the rotation.
	EXPECT_TRUE(Asset->Placement.TransformPosition(FVector(1.f, 0.f, 0.f)).Equals(FVector(100.f, 2.f, 5.f), 1e-3f));
	// A second load finds the registered object instead of reading the file again.
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Assets/Sample.Sample")), Asset);
	// The package path alone stands for the object named like its last part.
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Assets/Sample")), Asset);
}

// A reference by full path to an asset not loaded yet loads it; one to no file does not parse.
TEST_F(FContentAssetTest, AReferenceToAnotherAssetLoadsIt)
{
	WriteAsset(TEXT("Assets/Other.asset"), FString::Printf(TEXT("Begin Object Class=%s\n\tNumbers=(4)\nEnd Object\n"), ThingClass));
	WriteAsset(TEXT("Assets/Referring.asset"), FString::Printf(TEXT("Begin Object Class=%s\n\tPart=/Game/Assets/Other.Other\nEnd Object\n"), AssetClass));
	WriteAsset(TEXT("Assets/Dangling.asset"), FString::Printf(TEXT("Begin Object Class=%s\n\tPart=/Game/Assets/Gone.Gone\nEnd Object\n"), AssetClass));

	UTestContentAsset* Asset = LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Assets/Referring.Referring"));
	ASSERT_NE(Asset, nullptr);
	ASSERT_NE(Asset->Part, nullptr);
	EXPECT_EQ(Asset->Part->GetPathName(), TEXT("/Game/Assets/Other.Other"));
	EXPECT_EQ(Asset->Part->Numbers, TArray<int32>({4}));
	// One reference that cannot be resolved fails the whole asset rather than leaving Part null.
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Assets/Dangling.Dangling")), nullptr);
}

// A loaded package's dependencies are the other packages its objects and their parts name: by a
// plain reference, in an array and inside a struct; never itself nor the transient package.
TEST_F(FContentAssetTest, ALoadedPackageRecordsThePackagesItsObjectsReferTo)
{
	for (const TCHAR* Name : {TEXT("Direct"), TEXT("Listed"), TEXT("Nested")})
	{
		WriteAsset(FString::Printf(TEXT("Deps/%s.asset"), Name), FString::Printf(TEXT("Begin Object Class=%s\nEnd Object\n"), ThingClass));
	}
	// The references sit in the nested part Left, not in the outer object, so the search has to go
	// into subobjects as well. Part=Left stays inside the package and the classes come from
	// /Script; neither appears in the expected list.
	WriteAsset(TEXT("Deps/Holder.asset"), FString::Printf(TEXT(
		"Begin Object Class=%s\n"
		"\tBegin Object Class=%s Name=Left\n"
		"\t\tOther=/Game/Deps/Direct.Direct\n"
		"\t\tOthers=(/Game/Deps/Listed.Listed)\n"
		"\t\tInner=(Count=2,Target=/Game/Deps/Nested.Nested)\n"
		"\tEnd Object\n"
		"\tPart=Left\n"
		"End Object\n"), AssetClass, ThingClass));

	ASSERT_NE(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Deps/Holder.Holder")), nullptr);
	const TArray<FName>* Dependencies = UE::CoreUObject::Private::FindContentPackageDependencies(FName(TEXT("/Game/Deps/Holder")));
	ASSERT_NE(Dependencies, nullptr);
	TArray<FName> Sorted = *Dependencies;
	// The order of the recorded list is not checked, and FName's plain comparison need not be
	// alphabetical, so a lexical sort makes it comparable with Expected.
	Sorted.Sort(FNameLexicalLess());
	const TArray<FName> Expected = {FName(TEXT("/Game/Deps/Direct")), FName(TEXT("/Game/Deps/Listed")), FName(TEXT("/Game/Deps/Nested"))};
	EXPECT_EQ(Sorted, Expected);
	const TArray<FName>* Leaf = UE::CoreUObject::Private::FindContentPackageDependencies(FName(TEXT("/Game/Deps/Direct")));
	// A package that refers to nothing still has a record: an empty list, not null.
	ASSERT_NE(Leaf, nullptr);
	EXPECT_TRUE(Leaf->IsEmpty());
}

// A soft reference asked to load loads the asset or content class it names even when nothing
// loaded it before (a config's class setting read at start-up, say); one to no file gives null.
TEST_F(FContentAssetTest, ASoftReferenceLoadsWhatItNamesWhenNothingLoadedItYet)
{
	WriteAsset(TEXT("Soft/Thing.asset"), FString::Printf(TEXT("Begin Object Class=%s\n\tNumbers=(7)\nEnd Object\n"), ThingClass));
	WriteAsset(TEXT("Soft/Kind.asset"), FString::Printf(TEXT("Begin Class Parent=%s\n\tLabel=\"kind\"\nEnd Class\n"), AssetClass));
	WriteAsset(TEXT("Soft/Other.asset"), FString::Printf(TEXT("Begin Class Parent=%s\nEnd Class\n"), AssetClass));

	const TSoftObjectPtr<UTestThing> Thing(FSoftObjectPath(TEXT("/Game/Soft/Thing.Thing")));
	// Making the soft pointer only stores the path; Get looks for a loaded object and does not
	// load one.
	ASSERT_EQ(Thing.Get(), nullptr) << "not loaded yet";
	UTestThing* Loaded = Thing.LoadSynchronous();
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Numbers, TArray<int32>({7}));
	EXPECT_EQ(Thing.Get(), Loaded);

	// A class made from a file takes the file's name with _C added, here Kind_C from Kind.asset.
	const TSoftClassPtr<UTestContentAsset> Kind(FSoftObjectPath(TEXT("/Game/Soft/Kind.Kind_C")));
	UClass* KindClass = Kind.LoadSynchronous();
	ASSERT_NE(KindClass, nullptr);
	EXPECT_EQ(KindClass->GetDefaultObject<UTestContentAsset>()->Label, TEXT("kind"));
	EXPECT_NE(FSoftClassPath(TEXT("/Game/Soft/Other.Other_C")).TryLoadClass<UTestContentAsset>(), nullptr);

	EXPECT_EQ(TSoftObjectPtr<UTestThing>(FSoftObjectPath(TEXT("/Game/Soft/Gone.Gone"))).LoadSynchronous(), nullptr);
	EXPECT_EQ(FSoftObjectPath(TEXT("/Script/CoreUObjectTests.NoSuchClass")).TryLoad(), nullptr);
}

// A constructor's finder takes the export-text form of a path and finds nothing without failing.
TEST_F(FContentAssetTest, AConstructorsObjectFinderLoadsByExportTextPath)
{
	WriteAsset(TEXT("Assets/Found.asset"), FString::Printf(TEXT("Begin Object Class=%s\n\tLabel=\"found\"\nEnd Object\n"), AssetClass));
	const ConstructorHelpers::FObjectFinder<UTestContentAsset> Found(TEXT("TestContentAsset'/Game/Assets/Found.Found'"));
	ASSERT_TRUE(Found.Succeeded());
	EXPECT_EQ(Found.Object->Label, TEXT("found"));
	const ConstructorHelpers::FObjectFinder<UTestContentAsset> Missing(TEXT("TestContentAsset'/Game/Assets/Missing.Missing'"));
	EXPECT_FALSE(Missing.Succeeded());
	EXPECT_EQ(Missing.Object, nullptr);
}

// One rule is broken per file, and each must give null and leave no object at the path. The second
// check matters because an object half built before the error could otherwise be found by a later
// load and returned as if it were good.
TEST_F(FContentAssetTest, MalformedFilesLoadNothingAndRegisterNothing)
{
	struct FCase
	{
		const TCHAR* Why;
		FString Text;
	};
	// The first file is well formed; it fails only because LoadObject asks for UTestContentAsset
	// and the file makes a thing. The others fail on their own content, from the class line
	// through property values to block structure and names.
	const FCase Cases[] = {
		{TEXT("class not derived from the one asked"), FString::Printf(TEXT("Begin Object Class=%s\nEnd Object\n"), ThingClass)},
		{TEXT("unknown class"), TEXT("Begin Object Class=/Script/CoreUObjectTests.NoSuchClass\nEnd Object\n")},
		{TEXT("abstract class"), TEXT("Begin Object Class=/Script/CoreUObjectTests.TestAbstract\nEnd Object\n")},
		{TEXT("unknown property"), FString::Printf(TEXT("Begin Object Class=%s\nNoSuchProperty=1\nEnd Object\n"), AssetClass)},
		{TEXT("value that does not parse"), FString::Printf(TEXT("Begin Object Class=%s\nPlacement=(Translation=(X=abc))\nEnd Object\n"), AssetClass)},
		{TEXT("text after a value"), FString::Printf(TEXT("Begin Object Class=%s\nLabel=\"a\" trailing\nEnd Object\n"), AssetClass)},
		{TEXT("missing end"), FString::Printf(TEXT("Begin Object Class=%s\nLabel=\"a\"\n"), AssetClass)},
		{TEXT("second outermost object"), FString::Printf(TEXT("Begin Object Class=%s\nEnd Object\nBegin Object Class=%s\nEnd Object\n"), AssetClass, AssetClass)},
		{TEXT("subobject without a name"), FString::Printf(TEXT("Begin Object Class=%s\nBegin Object Class=%s\nEnd Object\nEnd Object\n"), AssetClass, ThingClass)},
		{TEXT("two subobjects of one name"), FString::Printf(TEXT("Begin Object Class=%s\nBegin Object Class=%s Name=A\nEnd Object\nBegin Object Class=%s Name=A\nEnd Object\nEnd Object\n"), AssetClass, ThingClass, ThingClass)},
		{TEXT("reference to a missing subobject"), FString::Printf(TEXT("Begin Object Class=%s\nPart=Missing\nEnd Object\n"), AssetClass)},
		{TEXT("empty file"), TEXT("; nothing here\n")},
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		const FString Name = FString::Printf(TEXT("Bad%d"), Index++);
		WriteAsset(FString::Printf(TEXT("Bad/%s.asset"), *Name), Case.Text);
		const FString Path = FString::Printf(TEXT("/Game/Bad/%s.%s"), *Name, *Name);
		EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, *Path), nullptr) << Case.Why;
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Path), nullptr) << Case.Why;
	}
}

// ContentAssetFileName only splits and checks the path: it succeeds here for assets that no case
// writes, and whether the file exists is a matter for the load.
TEST_F(FContentAssetTest, OnlyGamePathsInsideTheContentDirectoryNameAFile)
{
	FString Package;
	FString Object;
	FString File;
	ASSERT_TRUE(ContentAssetFileName(TEXT("/Game/LevelGen/Rooms/Hall_A.Hall_A"), Package, Object, File));
	EXPECT_EQ(Package, TEXT("/Game/LevelGen/Rooms/Hall_A"));
	EXPECT_EQ(Object, TEXT("Hall_A"));
	EXPECT_EQ(File, ContentDir + TEXT("LevelGen/Rooms/Hall_A.asset"));
	// The suffix _C is allowed in the object name but not carried into the file name, so the class
	// Rifle_C comes from Rifle.asset.
	ASSERT_TRUE(ContentAssetFileName(TEXT("/Game/Weapons/Rifle.Rifle_C"), Package, Object, File)) << "a content class";
	EXPECT_EQ(Object, TEXT("Rifle_C"));
	EXPECT_EQ(File, ContentDir + TEXT("Weapons/Rifle.asset"));

	// Refused in turn: steps up with .. (twice), an empty segment, no name, another root, no
	// leading slash, an object name unlike the package's, a space, and a drive colon with a
	// backslash. The comparison of names is why A.B fails while Rifle.Rifle_C passes.
	const TCHAR* const Refused[] = {
		TEXT("/Game/../Secrets.Secrets"),
		TEXT("/Game/Rooms/../../etc/passwd"),
		TEXT("/Game//Rooms/A.A"),
		TEXT("/Game/"),
		TEXT("/Engine/Rooms/A.A"),
		TEXT("Game/Rooms/A.A"),
		TEXT("/Game/Rooms/A.B"),
		TEXT("/Game/Rooms/A B.A B"),
		TEXT("/Game/C:\\Windows.Windows"),
	};
	for (const TCHAR* Path : Refused)
	{
		EXPECT_FALSE(ContentAssetFileName(Path, Package, Object, File)) << Path;
	}
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Assets/NotThere.NotThere")), nullptr);
}

// A content class: a native class's subclass whose default takes the block's values and parts;
// every object of it starts from them with parts of its own, and a bad class block makes nothing.
TEST_F(FContentAssetTest, AContentClassGivesItsObjectsItsValuesAndPartsOfTheirOwn)
{
	WriteAsset(TEXT("Classes/Shaped.asset"), FString::Printf(TEXT(
		"; a class of our content\n"
		"Begin Class Parent=%s\n"
		"\tLabel=\"shaped\"\n"
		"\tBegin Object Class=%s Name=Left\n"
		"\t\tNumbers=(7,8)\n"
		"\tEnd Object\n"
		"\tPart=Left\n"
		"End Class\n"), AssetClass, ThingClass));
	UClass* Class = LoadObject<UClass>(nullptr, TEXT("/Game/Classes/Shaped.Shaped_C"));
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetPathName(), TEXT("/Game/Classes/Shaped.Shaped_C"));
	EXPECT_TRUE(Class->IsChildOf(UTestContentAsset::StaticClass()));
	EXPECT_FALSE(Class->IsNative());
	EXPECT_EQ(LoadObject<UClass>(nullptr, TEXT("/Game/Classes/Shaped.Shaped_C")), Class) << "loaded once";

	UTestContentAsset* First = NewObject<UTestContentAsset>(GetTransientPackage(), Class);
	UTestContentAsset* Second = NewObject<UTestContentAsset>(GetTransientPackage(), Class);
	const UTestContentAsset* Default = GetDefault<UTestContentAsset>(Class);
	for (const UTestContentAsset* Object : {First, Second})
	{
		ASSERT_NE(Object, nullptr);
		EXPECT_EQ(Object->GetClass(), Class);
		EXPECT_EQ(Object->Label, TEXT("shaped"));
		ASSERT_NE(Object->Part, nullptr);
		EXPECT_EQ(Object->Part->GetOuter(), Object) << "each object has its own part";
		EXPECT_EQ(Object->Part->GetFName(), FName(TEXT("Left")));
		EXPECT_EQ(Object->Part->Numbers, TArray<int32>({7, 8}));
	}
	EXPECT_NE(First->Part, Default->Part);
	// If the two shared one part or one array, the 9 would turn up in Second too.
	First->Part->Numbers.Add(9);
	EXPECT_EQ(Second->Part->Numbers, TArray<int32>({7, 8}));

	struct FCase
	{
		const TCHAR* Why;
		FString Text;
	};
	const FCase Cases[] = {
		{TEXT("unknown parent"), TEXT("Begin Class Parent=/Script/CoreUObjectTests.NoSuchClass\nEnd Class\n")},
		{TEXT("no parent"), TEXT("Begin Class\nEnd Class\n")},
		{TEXT("unknown property"), FString::Printf(TEXT("Begin Class Parent=%s\nNoSuchProperty=1\nEnd Class\n"), AssetClass)},
		{TEXT("missing end"), FString::Printf(TEXT("Begin Class Parent=%s\nLabel=\"a\"\n"), AssetClass)},
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		const FString Name = FString::Printf(TEXT("BadClass%d"), Index++);
		WriteAsset(FString::Printf(TEXT("Bad/%s.asset"), *Name), Case.Text);
		const FString Path = FString::Printf(TEXT("/Game/Bad/%s.%s_C"), *Name, *Name);
		EXPECT_EQ(LoadObject<UClass>(nullptr, *Path), nullptr) << Case.Why;
		EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Path), nullptr) << Case.Why;
	}
	// The path has no _C and the file holds a class, so there is no object of that name to return,
	// even though the class derives from the type asked for.
	WriteAsset(TEXT("Bad/NotAsClass.asset"), FString::Printf(TEXT("Begin Class Parent=%s\nEnd Class\n"), AssetClass));
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Bad/NotAsClass.NotAsClass")), nullptr) << "a class is not an object of its parent";
}

// A translator turns the text of a file with its extension into asset text, which the loader then
// reads as if it came from an .asset file. Returning false with an error refuses the file, and
// nothing is registered at its path.
TEST_F(FContentAssetTest, AFileOfAnotherKindLoadsThroughItsTranslatorAndAFailedTranslationLoadsNothing)
{
	// A toy kind: the file's text is the label; "fail" refuses the file.
	UE::CoreUObject::RegisterContentFileTranslator(TEXT(".label"), [](const FString& Text, const FString& FileName, FString& OutAssetText, FString& OutError) {
		if (Text.TrimStartAndEnd() == TEXT("fail"))
		{
			OutError = FileName + TEXT(":1: refused");
			return false;
		}
		// Trimmed because the file ends with a line break, which would otherwise fall inside the
		// quotes and split the Label line.
		OutAssetText = FString::Printf(TEXT("Begin Object Class=%s\nLabel=\"%s\"\nEnd Object\n"), AssetClass, *Text.TrimStartAndEnd());
		return true;
	});
	WriteAsset(TEXT("Kinds/Good.label"), TEXT("from a label file\n"));
	WriteAsset(TEXT("Kinds/Bad.label"), TEXT("fail\n"));
	// The asset file wins over a file of another kind of the same name.
	WriteAsset(TEXT("Kinds/Both.label"), TEXT("label\n"));
	WriteAsset(TEXT("Kinds/Both.asset"), FString::Printf(TEXT("Begin Object Class=%s\nLabel=\"asset\"\nEnd Object\n"), AssetClass));

	const UTestContentAsset* Good = LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Kinds/Good.Good"));
	ASSERT_NE(Good, nullptr);
	EXPECT_EQ(Good->Label, TEXT("from a label file"));
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Kinds/Bad.Bad")), nullptr);
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Game/Kinds/Bad.Bad")), nullptr);
	const UTestContentAsset* Both = LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Kinds/Both.Both"));
	ASSERT_NE(Both, nullptr);
	EXPECT_EQ(Both->Label, TEXT("asset"));

	// The registration is global, so it is withdrawn here; the load below then shows that .label
	// files are ignored again.
	UE::CoreUObject::UnregisterContentFileTranslator(TEXT(".label"));
	// A new name, since Good is already registered and would be found without reading a file.
	WriteAsset(TEXT("Kinds/Later.label"), TEXT("unread\n"));
	EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, TEXT("/Game/Kinds/Later.Later")), nullptr);
}

// Values that configuration put on the parent's default must reach a class made from a file: its
// default starts from the parent's current values, not from those the constructor sets.
TEST_F(FContentAssetTest, AContentClassStartsFromItsParentsConfiguredValues)
{
	UTestConfigured* Parent = GetMutableDefault<UTestConfigured>();
	// This default is shared by the whole process, so both values are saved and put back at the
	// end for later cases.
	const int32 SavedVolume = Parent->Volume;
	const TArray<FString> SavedNames = Parent->Names;
	// As the configuration leaves them on the parent's default.
	Parent->Volume = 9;
	Parent->Names = {TEXT("Ann")};
	// Only NotConfig is written, so Volume and Names can come from the parent alone.
	WriteAsset(TEXT("Classes/Tuned.asset"), TEXT("Begin Class Parent=/Script/CoreUObjectTests.TestConfigured\n\tNotConfig=4\nEnd Class\n"));
	UClass* Class = LoadObject<UClass>(nullptr, TEXT("/Game/Classes/Tuned.Tuned_C"));
	ASSERT_NE(Class, nullptr);
	const UTestConfigured* Default = GetDefault<UTestConfigured>(Class);
	EXPECT_EQ(Default->Volume, 9);
	EXPECT_EQ(Default->Names, TArray<FString>{TEXT("Ann")});
	EXPECT_EQ(Default->NotConfig, 4) << "the class's own lines come on top";
	const UTestConfigured* Object = NewObject<UTestConfigured>(GetTransientPackage(), Class);
	EXPECT_EQ(Object->Volume, 9);
	EXPECT_EQ(Object->NotConfig, 4);
	Parent->Volume = SavedVolume;
	Parent->Names = SavedNames;
}

namespace
{
	// The content loader's error lines while it lives.
	class FContentErrors final : public FOutputDevice
	{
	public:
		// Joins the log on construction and leaves it on destruction, so the log is not left with
		// a pointer to a dead object; the object's scope decides which lines are caught.
		FContentErrors() { GLog->AddOutputDevice(this); }
		~FContentErrors() override { GLog->RemoveOutputDevice(this); }

		// Keeps a copy of the text and ignores the verbosity, so a warning of this category would
		// count as well.
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Category == FName(TEXT("LogContentAsset")))
			{
				Lines.Add(V);
			}
		}

		TArray<FString> Lines;
	};
}

// Files written on any system read alike: lines end at "\r\n", "\r" or "\n", blanks and comments
// (after leading blanks too) are skipped, a block's words may be split by tabs or several spaces,
// and an error names the line as an editor counts it ("\n\r\n\r" is three
// line ends, a "\r\n" between).
TEST_F(FContentAssetTest, LinesAndWordsSplitAsWrittenOnAnySystem)
{
	struct FCase
	{
		const TCHAR* Why;
		FString Text;
	};
	// The third file mixes the blanks: vertical tab and form feed before a word, tabs and runs of
	// spaces between words, Name ahead of Class, and End Object with no line end after it. All
	// three describe the same asset.
	const FCase Cases[] = {
		{TEXT("\\r\\n"), FString::Printf(TEXT("Begin Object Class=%s\r\n\tLabel=\"ok\"\r\n\tBegin Object Class=%s Name=Left\r\n\tEnd Object\r\n\tPart=Left\r\nEnd Object\r\n"), AssetClass, ThingClass)},
		{TEXT("\\r"), FString::Printf(TEXT("Begin Object Class=%s\r\tLabel=\"ok\"\r\tBegin Object Class=%s Name=Left\r\tEnd Object\r\tPart=Left\rEnd Object\r"), AssetClass, ThingClass)},
		{TEXT("comments, blanks, tabs and no last line end"), FString::Printf(TEXT("  ; first\n\n\t# second\r\n\v\fBegin\tObject   Class=%s \n Label=\"ok\"\t\n\tBegin  Object\tName=Left   Class=%s\n\tEnd Object\n Part=Left\f\nEnd Object"), AssetClass, ThingClass)},
	};
	// Carried on into the second loop, so the files run from Ends0 to Ends6 and no path is used
	// twice.
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		const FString Name = FString::Printf(TEXT("Ends%d"), Index++);
		WriteAsset(FString::Printf(TEXT("Ends/%s.asset"), *Name), Case.Text);
		const UTestContentAsset* Asset = LoadObject<UTestContentAsset>(nullptr, *FString::Printf(TEXT("/Game/Ends/%s.%s"), *Name, *Name));
		ASSERT_NE(Asset, nullptr) << Case.Why;
		EXPECT_EQ(Asset->Label, TEXT("ok")) << Case.Why;
		ASSERT_NE(Asset->Part, nullptr) << Case.Why;
		EXPECT_EQ(Asset->Part->GetFName(), FName(TEXT("Left"))) << Case.Why;
	}

	struct FLineCase
	{
		const TCHAR* Breaks;
		int32 Line;
	};
	const FLineCase LineCases[] = {{TEXT("\r\n"), 4}, {TEXT("\r"), 4}, {TEXT("\n"), 4}, {TEXT("\n\r"), 6}};
	for (const FLineCase& Case : LineCases)
	{
		const FString Name = FString::Printf(TEXT("Ends%d"), Index++);
		const FString Text = FString::Printf(TEXT("; comment%sBegin Object Class=%s%s%sNoSuchProperty=1%sEnd Object%s"), Case.Breaks, AssetClass, Case.Breaks, Case.Breaks, Case.Breaks, Case.Breaks);
		WriteAsset(FString::Printf(TEXT("Ends/%s.asset"), *Name), Text);
		FContentErrors Errors;
		EXPECT_EQ(LoadObject<UTestContentAsset>(nullptr, *FString::Printf(TEXT("/Game/Ends/%s.%s"), *Name, *Name)), nullptr);
		ASSERT_EQ(Errors.Lines.Num(), 1) << *Name;
		EXPECT_TRUE(Errors.Lines[0].EndsWith(FString::Printf(TEXT("%s.asset:%d: TestContentAsset has no property NoSuchProperty"), *Name, Case.Line))) << *Errors.Lines[0];
	}
}

// A handler is found by its class's name ignoring case, on the class or a parent; one registered
// for a name no class has yet is found once a class of that name exists.
TEST_F(FContentAssetTest, AClassHandlerIsFoundByNameOnceAClassHasIt)
{
	using UE::CoreUObject::FindContentClassHandler;
	// Two handlers, told apart by address. The registry is given pointers to these locals, so both
	// must be unregistered before the case ends.
	UE::CoreUObject::IContentClassHandler Handler;
	UE::CoreUObject::IContentClassHandler Other;
	UE::CoreUObject::RegisterContentClassHandler(TEXT("testbase"), &Handler);
	EXPECT_EQ(FindContentClassHandler(UTestContentAsset::StaticClass()), &Handler) << "a parent's, ignoring case";
	EXPECT_EQ(FindContentClassHandler(UPackage::StaticClass()), nullptr);
	UE::CoreUObject::UnregisterContentClassHandler(TEXT("testbase"));
	EXPECT_EQ(FindContentClassHandler(UTestContentAsset::StaticClass()), nullptr);

	UE::CoreUObject::RegisterContentClassHandler(TEXT("LateNamed_C"), &Other);
	// This lookup finds nothing and must not settle the answer: the same name has to match once
	// the class is loaded below.
	EXPECT_EQ(FindContentClassHandler(UTestContentAsset::StaticClass()), nullptr) << "no class has the name yet";
	WriteAsset(TEXT("Late/LateNamed.asset"), FString::Printf(TEXT("Begin Class Parent=%s\nLabel=\"late\"\nEnd Class\n"), AssetClass));
	UClass* Class = LoadObject<UClass>(nullptr, TEXT("/Game/Late/LateNamed.LateNamed_C"));
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(FindContentClassHandler(Class), &Other);
	// The search goes from a class up to its parents, so a handler on the child does not serve the
	// parent.
	EXPECT_EQ(FindContentClassHandler(UTestContentAsset::StaticClass()), nullptr);
	UE::CoreUObject::UnregisterContentClassHandler(TEXT("LateNamed_C"));
	EXPECT_EQ(FindContentClassHandler(Class), nullptr);
}
