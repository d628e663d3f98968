/*
 * Checks the map text loader from both ends: good text is loaded into a fresh game world and the
 * placed actors are read back, while bad text goes through both CheckMapText and LoadTextIntoWorld
 * and must leave nothing behind. AMapFileTestActor does the observing: as its components finish
 * initialising it copies its values aside, so a test can tell a value set in time from one set
 * later. Tests of content classes write an asset into a temporary folder, point the project
 * content directory at it for the load, and put the old directory back before they judge the
 * result.
 */
#include "Components/SceneComponent.h"
#include "Engine/BlockingVolume.h"
#include "Private/MapFileLoader.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/FileManager.h"
#include "MapFileTestActors.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <stdlib.h>

AMapFileTestActor::AMapFileTestActor()
{
	// Location= and Rotation= need a scene root to act on, since an actor without one has no place
	// in the world.
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	// Map text reaches this component under this name, as in Settings.Speed=2.5 or
	// PersistentLevel.Here.Settings, and a content class does so with Name=Settings.
	Settings = CreateDefaultSubobject<UMapFileTestComponent>(TEXT("Settings"));
}

void AMapFileTestActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Copied here because by the end of a test a value written late looks the same as one written
	// in time. Count starts at 0 and CountAtInitialize at -1, so for Count=7 the copy reads 7 if
	// set in time, 0 if set later, and -1 if this hook never ran.
	CountAtInitialize = Count;
	SpeedAtInitialize = Settings->Speed;
	PartnerAtInitialize = Partner;
}

namespace
{
	class FMapFileLoaderTest : public ::testing::Test
	{
	protected:
		// Each test gets a world of its own, so actor names may repeat between tests and the
		// counts below start from none.
		virtual void SetUp() override { World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("MapFileTestMap")); }
		virtual void TearDown() override
		{
			World->DestroyWorld(false);
			// Comes after DestroyWorld, when the world no longer holds its actors. With no flags
			// to keep, whatever nothing else refers to is freed here instead of lingering into the
			// next test.
			CollectGarbage(RF_NoFlags);
		}

		// The iterator also yields subclasses of T, which is how actors of a content class such as
		// BP_Geared_C are found as AMapFileTestActor. Their order is not promised, so callers with
		// several actors pick them by name or treat them alike.
		template <typename T>
		TArray<T*> ActorsOf() const
		{
			TArray<T*> Found;
			for (TActorIterator<T> It(World); It; ++It)
			{
				Found.Add(*It);
			}
			return Found;
		}

		UWorld* World = nullptr;
	};

	// Packs the accepted forms into one text: a comment, a blank line, a section that follows
	// another without one, a class by short name and by full path, a quoted string, an array and a
	// component's value. Second sets nothing but its class.
	const TCHAR* const GoodMap = TEXT(
		"; two placed actors and a box\n"
		"[Actor First]\n"
		"Class=MapFileTestActor\n"
		"Location=(X=10,Y=20,Z=30)\n"
		"Rotation=(Yaw=90)\n"
		"Count=7\n"
		"Label=\"a b\"\n"
		"Steps=(1,2,3)\n"
		"Settings.Speed=2.5\n"
		"\n"
		"[Box Wall]\n"
		"Location=(X=0,Y=500,Z=100)\n"
		"Extent=(X=1000,Y=50,Z=200)\n"
		"[Actor Second]\n"
		"Class=/Script/EngineTests.MapFileTestActor\n");
}

TEST_F(FMapFileLoaderTest, PlacesActorsWithTheirValuesBeforeTheirComponentsInitialise)
{
	// An ASSERT rather than an EXPECT, as everything below reads actors that exist only if the
	// load succeeded.
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, GoodMap, TEXT("Good.ini")));
	TArray<AMapFileTestActor*> Actors = ActorsOf<AMapFileTestActor>();
	ASSERT_EQ(Actors.Num(), 2);
	AMapFileTestActor* First = Actors[0]->GetName() == TEXT("First") ? Actors[0] : Actors[1];
	EXPECT_TRUE(First->HasAnyFlags(RF_WasLoaded));
	EXPECT_EQ(First->GetActorLocation(), FVector(10.f, 20.f, 30.f));
	// A yaw can lose its last bits on the way through a quaternion, so it gets a small tolerance
	// where the location must match exactly.
	EXPECT_NEAR(First->GetActorRotation().Yaw, 90.f, 1e-3f);
	EXPECT_EQ(First->CountAtInitialize, 7);
	EXPECT_FLOAT_EQ(First->SpeedAtInitialize, 2.5f);
	// The quotes only delimit the string: the label is the three characters between them.
	EXPECT_EQ(First->Label, TEXT("a b"));
	EXPECT_EQ(First->Steps, TArray<int32>({1, 2, 3}));

	TArray<ABlockingVolume*> Boxes = ActorsOf<ABlockingVolume>();
	ASSERT_EQ(Boxes.Num(), 1);
	EXPECT_EQ(Boxes[0]->GetName(), TEXT("Wall"));
	// Extent gives half sizes and the scale comes out as a hundredth of them: 1000, 50 and 200
	// become 10, 0.5 and 2.
	EXPECT_EQ(Boxes[0]->GetActorScale3D(), FVector(10.f, 0.5f, 2.f));
}

TEST_F(FMapFileLoaderTest, GivesTheWorldTheKillHeightItsSettingsName)
{
	AWorldSettings* Settings = World->GetWorldSettings();
	// Read before the load, which writes to this same settings object. The last check shows the
	// default lies below -1000000, so -50000.5 can only have come from the text.
	const float Default = Settings->KillZ;
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT("[WorldSettings]\nKillZ=-50000.5\n"), TEXT("KillZ.ini")));
	EXPECT_FLOAT_EQ(Settings->KillZ, -50000.5f);
	EXPECT_LT(Default, -1000000.f);
}

// Each refused file names the line at fault and why, and places nothing, not even the actors
// before the fault.
TEST_F(FMapFileLoaderTest, RefusesABadFileWholeNamingItsLine)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Reason;
	};
	const FCase Cases[] = {
		{TEXT("[Actor A]\nClass=MapFileTestActor\n[Actor B]\nClass=NoSuchActorClass\n"), TEXT("line 4: no actor class NoSuchActorClass")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nCuont=3\n"), TEXT("line 3: MapFileTestActor has no property Cuont")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nGear.Speed=3\n"), TEXT("line 3: MapFileTestActor has no component Gear")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nSettings.Sped=3\n"), TEXT("line 3: MapFileTestComponent has no property Sped")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nCount=seven\n"), TEXT("line 3: the value of Count does not parse: seven")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nCount=7 8\n"), TEXT("line 3: the value of Count does not parse: 7 8")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nLocation=(X=1,Q=2)\n"), TEXT("line 3: Location=(X=1,Q=2) does not parse")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nLocation=(X=nan)\n"), TEXT("line 3: Location")},
		{TEXT("[Actor A]\nLocation=(X=1)\n"), TEXT("line 1: actor A has no Class=")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\n[Actor A]\nClass=MapFileTestActor\n"), TEXT("line 3: [Actor A] is given twice (first on line 1)")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nCount=1\nCount=2\n"), TEXT("line 4: Count is given twice (first on line 3)")},
		{TEXT("[Box B]\nLocation=(X=1)\n"), TEXT("line 1: box B has no Extent=")},
		{TEXT("[Box B]\nExtent=(X=1,Y=0,Z=1)\n"), TEXT("line 2: every half size of Extent must be more than 0")},
		{TEXT("[Box B]\nExtent=(X=1,Y=1,Z=1)\nClass=MapFileTestActor\n"), TEXT("line 3: [Box] has no key Class")},
		{TEXT("[Room R]\n"), TEXT("line 1: unknown section [Room R]")},
		{TEXT("Count=1\n"), TEXT("line 1: a value outside any section")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\njust words\n"), TEXT("line 3: expected Key=Value")},
		{TEXT("[WorldSettings]\nDefaultGameMode=MapFileTestActor\n"), TEXT("line 2: no game mode class MapFileTestActor")},
		{TEXT("[WorldSettings]\nKillZ=low\n"), TEXT("line 2: the value of KillZ does not parse: low")},
		{TEXT("[WorldSettings]\nKillZ=nan\n"), TEXT("line 2: the value of KillZ does not parse: nan")},
		{TEXT("[WorldSettings]\nKillZ=1e40\n"), TEXT("line 2: the value of KillZ does not parse: 1e40")},
		{TEXT("[WorldSettings]\nGravity=1\n"), TEXT("line 2: [WorldSettings] has no key Gravity")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\n[Actor Mode]\nClass=GameModeBase\n"), TEXT("line 4: actor Mode is a game mode (GameModeBase): the world makes its own")},
		{TEXT("[Actor State]\nClass=/Script/Engine.GameStateBase\n"), TEXT("line 2: actor State is a game state (GameStateBase)")},
		{TEXT("[Actor Pc]\nClass=PlayerController\n"), TEXT("line 2: actor Pc is a controller (PlayerController)")},
		{TEXT("[Actor Settings]\nClass=WorldSettings\n"), TEXT("line 2: actor Settings is a world settings (WorldSettings)")},
		{TEXT("[Actor None]\nClass=MapFileTestActor\n"), TEXT("line 1: [Actor None] cannot be named None: it is the empty name")},
		{TEXT("[Box NONE]\nExtent=(X=1,Y=1,Z=1)\n"), TEXT("line 1: [Box NONE] cannot be named NONE")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nPartner=PersistentLevel.B\n[Actor B]\nClass=MapFileTestActor\n"), TEXT("line 3: Partner names no actor placed above it")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\nPartner=PersistentLevel.A\n"), TEXT("line 3: Partner names no actor placed above it")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\n[Actor B]\nClass=MapFileTestActor\nPartnerSettings=PersistentLevel.A.Gear\n"), TEXT("line 5: A has no component Gear")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\n[Actor B]\nClass=MapFileTestActor\nPartnerSettings=PersistentLevel.A\n"), TEXT("line 5: PersistentLevel.A is a MapFileTestActor, not the MapFileTestComponent")},
		{TEXT("[Actor A]\nClass=MapFileTestActor\n[Actor B]\nClass=MapFileTestActor\nCount=PersistentLevel.A\n"), TEXT("line 5: Count holds no object")},
	};
	for (const FCase& Case : Cases)
	{
		FString Reason;
		// The check is given no world, only text, and must reach the same verdict as the load
		// below.
		EXPECT_FALSE(FMapFileLoader::CheckMapText(Case.Text, Reason)) << Case.Text;
		EXPECT_TRUE(Reason.StartsWith(Case.Reason)) << Case.Text << " gave: " << *Reason;
		EXPECT_FALSE(FMapFileLoader::LoadTextIntoWorld(World, Case.Text, TEXT("Bad.ini"))) << Case.Text;
		// In several cases actor A is sound and the fault comes later, so a loader that placed
		// actors while still reading would leave A here. The world is shared by all cases, and a
		// leftover would also fail those that follow.
		EXPECT_EQ(ActorsOf<AMapFileTestActor>().Num(), 0) << Case.Text;
		EXPECT_EQ(ActorsOf<ABlockingVolume>().Num(), 0) << Case.Text;
	}

	// A file of no sections, a NUL (a UTF-16 file without its mark reads so) and a file of more
	// sections than a level has are refused; each would give a level with nothing in it, cut
	// short, or one the world takes minutes to place.
	{
		FString Text = TEXT("[Box Floor]\nExtent=(X=1,Y=1,Z=1)\n");
		Text.AppendChar(TCHAR(0));
		FString Boxes;
		for (int32 Index = 0; Index < 4097; ++Index)
		{
			Boxes += FString::Printf(TEXT("[Box B%d]\nExtent=(X=1,Y=1,Z=1)\n"), Index);
		}
		// Holds the texts as FString, which carries its length; a bare character pointer would cut
		// the second one short at its NUL.
		const TPair<FString, const TCHAR*> Refused[] = {
			{TEXT("; only a comment\n\n"), TEXT("line 1: the file holds no section")},
			{Text, TEXT("line 3: the line holds a NUL character")},
			{Boxes, TEXT("line 8193: more than 4096 sections")},
		};
		for (const TPair<FString, const TCHAR*>& Case : Refused)
		{
			FString Reason;
			EXPECT_FALSE(FMapFileLoader::CheckMapText(Case.Key, Reason));
			EXPECT_TRUE(Reason.StartsWith(Case.Value)) << *Reason;
		}
		// Lines may end in CR alone, and a section name is unique whatever its kind and case.
		FString Reason;
		EXPECT_TRUE(FMapFileLoader::CheckMapText(TEXT("[Box Floor]\rExtent=(X=1,Y=1,Z=1)\r"), Reason)) << *Reason;
		// Names in a level are FNames, which compare without regard to case, so Floor and FLOOR
		// would be one name for two objects.
		EXPECT_FALSE(FMapFileLoader::CheckMapText(TEXT("[Box Floor]\nExtent=(X=1,Y=1,Z=1)\n[Actor FLOOR]\nClass=MapFileTestActor\n"), Reason));
		EXPECT_TRUE(Reason.StartsWith(TEXT("line 3: [Actor FLOOR] is given twice (first on line 1)"))) << *Reason;
	}

	// Two hundred game states are refused at the first.
	FString Crowd;
	for (int32 Index = 0; Index < 200; ++Index)
	{
		Crowd += FString::Printf(TEXT("[Actor State%d]\nClass=GameStateBase\n"), Index);
	}
	FString Reason;
	EXPECT_FALSE(FMapFileLoader::CheckMapText(Crowd, Reason));
	EXPECT_TRUE(Reason.StartsWith(TEXT("line 2: actor State0 is a game state"))) << *Reason;
	EXPECT_FALSE(FMapFileLoader::LoadTextIntoWorld(World, Crowd, TEXT("Crowd.ini")));
	// Counts the game states themselves, as a wrongly placed one would not show up among the test
	// actors or boxes.
	EXPECT_EQ(ActorsOf<AGameStateBase>().Num(), 0);
}

// A placed actor of a content class sets the class's own components as it sets default ones,
// each actor its own copy; what the class sets on a component its constructor made reaches every
// actor of it, placed or spawned, before its components initialise.
TEST_F(FMapFileLoaderTest, SetsAContentClassComponentOfOnePlacedActor)
{
	// Kept so that the project's own directory can be put back after the load.
	const FString ContentDir = FPaths::ProjectContentDir();
	// A writable array, because mkdtemp replaces the X's in place with the name of the folder it
	// creates.
	char Template[] = "/tmp/MapFileContentXXXXXX";
	ASSERT_NE(mkdtemp(Template), nullptr);
	// The closing slash matters: the asset's relative path is appended to this string as it
	// stands.
	const FString Folder = FString(UTF8_TO_TCHAR(Template)) + TEXT("/");
	// Gear is a name the parent class lacks, so this adds a component. Settings is one the
	// parent's constructor made, so the entry only changes its Speed from 1 to 2.5. The file's
	// place under the folder matches the path /Game/Tests/BP_Geared.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT(
		"Begin Class Parent=/Script/EngineTests.MapFileTestActor\n"
		"\tBegin Object Class=/Script/EngineTests.MapFileTestComponent Name=Gear\n"
		"\t\tSpeed=1.0\n"
		"\tEnd Object\n"
		"\tBegin Object Class=/Script/EngineTests.MapFileTestComponent Name=Settings\n"
		"\t\tSpeed=2.5\n"
		"\tEnd Object\n"
		"End Class\n"), *(Folder + TEXT("Tests/BP_Geared.asset"))));
	FPaths::SetProjectContentDir(Folder);
	// Two actors of one class, of which only Set gives values: if those were written to the class
	// instead of the actor's copy, Unset would show them too.
	const bool bLoaded = FMapFileLoader::LoadTextIntoWorld(World, TEXT(
		"[Actor Set]\nClass=/Game/Tests/BP_Geared.BP_Geared_C\nGear.Speed=4.0\nSettings.Speed=6.0\n"
		"[Actor Unset]\nClass=/Game/Tests/BP_Geared.BP_Geared_C\n"), TEXT("Geared.ini"));
	// Looked up while the content directory still points at the folder that holds the class.
	UClass* Geared = LoadObject<UClass>(nullptr, TEXT("/Game/Tests/BP_Geared.BP_Geared_C"));
	// Cleaned up ahead of the asserts, since a failed one leaves the test at once and later tests
	// would run with the temporary directory still set.
	FPaths::SetProjectContentDir(ContentDir);
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
	ASSERT_TRUE(bLoaded);
	TMap<FString, float> Speeds;
	for (AMapFileTestActor* Actor : ActorsOf<AMapFileTestActor>())
	{
		// Gear has no C++ field, so it is found by name among the objects inside this actor.
		const UMapFileTestComponent* Gear = FindObject<UMapFileTestComponent>(Actor, TEXT("Gear"));
		ASSERT_NE(Gear, nullptr) << *Actor->GetName();
		Speeds.Add(Actor->GetName(), Gear->Speed);
	}
	// FindRef gives 0 for an absent name, so an actor that was never placed fails here as well.
	EXPECT_FLOAT_EQ(Speeds.FindRef(TEXT("Set")), 4.f);
	EXPECT_FLOAT_EQ(Speeds.FindRef(TEXT("Unset")), 1.f);

	ASSERT_NE(Geared, nullptr);
	// Takes its values from the class alone, with no map text involved. Its name is generated,
	// hence the lookup by GetName below.
	const AMapFileTestActor* Spawned = World->SpawnActor<AMapFileTestActor>(Geared, FTransform::Identity);
	ASSERT_NE(Spawned, nullptr);
	TMap<FString, float> SettingsSpeeds;
	for (AMapFileTestActor* Actor : ActorsOf<AMapFileTestActor>())
	{
		// Uses the copy taken at initialisation, so a class value applied to Settings after that
		// would not pass.
		SettingsSpeeds.Add(Actor->GetName(), Actor->SpeedAtInitialize);
	}
	EXPECT_FLOAT_EQ(SettingsSpeeds.FindRef(TEXT("Set")), 6.f) << "the map's value wins over the class's";
	EXPECT_FLOAT_EQ(SettingsSpeeds.FindRef(TEXT("Unset")), 2.5f);
	EXPECT_FLOAT_EQ(SettingsSpeeds.FindRef(Spawned->GetName()), 2.5f);
	// Reads the native class's default object. Had the content class written its 2.5 through to
	// the parent's defaults, it would show here.
	EXPECT_FLOAT_EQ(GetDefault<AMapFileTestActor>()->Settings->Speed, 1.f) << "the native class keeps its own";
}

// A scene component the content class adds hangs under the actor's root at the place the class
// gives it, on a placed actor and a spawned one alike; the constructor's own parts stay as built.
TEST_F(FMapFileLoaderTest, AContentClassSceneComponentHangsUnderTheRoot)
{
	const FString ContentDir = FPaths::ProjectContentDir();
	char Template[] = "/tmp/MapFileContentXXXXXX";
	ASSERT_NE(mkdtemp(Template), nullptr);
	const FString Folder = FString(UTF8_TO_TCHAR(Template)) + TEXT("/");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT(
		"Begin Class Parent=/Script/EngineTests.MapFileTestActor\n"
		"\tBegin Object Class=/Script/Engine.SphereComponent Name=Claw\n"
		"\t\tSphereRadius=60.0\n"
		"\t\tRelativeLocation=(X=0.000000,Y=0.000000,Z=50.000000)\n"
		"\tEnd Object\n"
		"End Class\n"), *(Folder + TEXT("Tests/BP_Clawed.asset"))));
	FPaths::SetProjectContentDir(Folder);
	const bool bLoaded = FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Actor Placed]\nClass=/Game/Tests/BP_Clawed.BP_Clawed_C\nLocation=(X=100.0,Y=0.0,Z=0.0)\n"),
		TEXT("Clawed.ini"));
	UClass* Clawed = LoadObject<UClass>(nullptr, TEXT("/Game/Tests/BP_Clawed.BP_Clawed_C"));
	FPaths::SetProjectContentDir(ContentDir);
	IFileManager::Get().DeleteDirectory(*Folder, false, true);
	ASSERT_TRUE(bLoaded);
	ASSERT_NE(Clawed, nullptr);
	// Placed and spawned actors stand at different points, so a claw left at a fixed world
	// position cannot pass for both: they are expected at (100,0,50) and (0,300,50).
	World->SpawnActor<AMapFileTestActor>(Clawed, FTransform(FVector(0.f, 300.f, 0.f)));
	TArray<AMapFileTestActor*> Actors = ActorsOf<AMapFileTestActor>();
	ASSERT_EQ(Actors.Num(), 2);
	for (AMapFileTestActor* Actor : Actors)
	{
		const USceneComponent* Claw = FindObject<USceneComponent>(Actor, TEXT("Claw"));
		ASSERT_NE(Claw, nullptr) << *Actor->GetName();
		EXPECT_EQ(Claw->GetAttachParent(), Actor->GetRootComponent()) << *Actor->GetName();
		EXPECT_TRUE(Claw->GetComponentLocation().Equals(Actor->GetActorLocation() + FVector(0.f, 0.f, 50.f), 0.01f)) << *Actor->GetName();
		// A claw put at the right spot once, but not truly attached, would pass the check above.
		// After this move the placed actor's claw must be at (110,0,50).
		Actor->SetActorLocation(Actor->GetActorLocation() + FVector(10.f, 0.f, 0.f));
		EXPECT_TRUE(Claw->GetComponentLocation().Equals(Actor->GetActorLocation() + FVector(0.f, 0.f, 50.f), 0.01f)) << "it moves with the actor";
		// The root must stay the top of the actor and not end up hung from a part the class added.
		EXPECT_EQ(Actor->GetRootComponent()->GetAttachParent(), nullptr);
	}
}

// A placed actor refers to one placed above it, or to a component of it, as a level keeps
// references between its own actors: the reference is set before the referring actor's
// components initialise.
TEST_F(FMapFileLoaderTest, SetsAReferenceToAnActorPlacedAbove)
{
	// Here comes first because a reference can only name an actor already placed above it.
	ASSERT_TRUE(FMapFileLoader::LoadTextIntoWorld(World, TEXT(
		"[Actor Here]\nClass=MapFileTestActor\n"
		"[Actor There]\nClass=MapFileTestActor\nPartner=PersistentLevel.Here\nPartnerSettings=PersistentLevel.Here.Settings\n"), TEXT("Pair.ini")));
	TMap<FString, AMapFileTestActor*> ByName;
	for (AMapFileTestActor* Actor : ActorsOf<AMapFileTestActor>())
	{
		ByName.Add(Actor->GetName(), Actor);
	}
	AMapFileTestActor* Here = ByName.FindRef(TEXT("Here"));
	AMapFileTestActor* There = ByName.FindRef(TEXT("There"));
	ASSERT_TRUE(Here != nullptr && There != nullptr);
	EXPECT_EQ(There->PartnerAtInitialize, Here);
	// Must be the very component Here owns, not a copy made for There.
	EXPECT_EQ(There->PartnerSettings, Here->Settings);
	// The link runs one way: being referred to sets nothing on the actor above.
	EXPECT_EQ(Here->Partner, nullptr);
}
