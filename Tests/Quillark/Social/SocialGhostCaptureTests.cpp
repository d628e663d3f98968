// The capture of the player's death: how the death reads, where a ghost may stand, and which
// recordings become an upload.
#include "CoreMinimal.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeCurse.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeHardLanding.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKeyUsed.h"
#include "Game/Damage/DamageTypes/CorvainDamageTypeKillZ.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameModeBase.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "GhostManagerTestTypes.h"
#include "GhostRecorderTestTypes.h"
#include "GhostWorldTest.h"
#include "Game/Social/SocialCorpseScore.h"
#include "Game/Social/SocialGhost.h"
#include "EngineUtils.h"
#include "HAL/FileManager.h"
#include "Http/FakeOnlineServices.h"
#include "Http/HttpTestTicker.h"
#include "HttpModule.h"
#include "Misc/Base64.h"
#include "Misc/ConfigCacheIni.h"
#include "INimbrelModuleInterface.h"
#include "NimbrelAuthInterface.h"
#include "NimbrelSettings.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
	// Feeds the capture with prepared recordings. The recorder hands over whatever replay it was
	// given, Capture runs the manager on it, and the fake social manager's list of submissions
	// shows whether an upload came out. The player's body matters as well as the replay, since the
	// capture also looks at where the mesh lies.
	class FSocialGhostCaptureTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			SpawnBlock(FVector::ZeroVector, FVector(3000.f, 3000.f, 50.f));
			// With the player as its outer the component belongs to the player.
			Recorder = NewObject<UGivenReplayRecorder>(Player);
			Recorder->RegisterComponent();
			StandPlayerAt(FVector(0.f, 0.f, 2.f));
		}

		virtual void TearDown() override
		{
			SocialGhostTweakables::RecordDummyData.GetMutable() = SocialGhostTweakables::RecordDummyData.GetDefault();
			// Filled only by the tests that redirect the content folder. The path is global to the
			// process, so it has to be put back even when an ASSERT ended the test.
			if (!PreviousContentDir.IsEmpty())
			{
				FPaths::SetProjectContentDir(PreviousContentDir);
			}
			FGhostWorldTest::TearDown();
		}

		// Moves the player so that its mesh, the body the capture looks at, lies at Where.
		void StandPlayerAt(const FVector& Where)
		{
			// The mesh does not sit at the actor's origin, so the offset is measured first and
			// taken off the target. If the mesh hung 90 units below the actor, asking for Z 2
			// would put the actor at Z 92.
			const FVector MeshOffset = Player->GetMesh()->GetComponentLocation() - Player->GetActorLocation();
			Player->SetActorLocation(Where - MeshOffset);
		}

		// The replay the capture uploaded, or none.
		const FSocialGhostReplay* Capture(const FSocialGhostReplay& Recorded)
		{
			// Cleared so that the count below belongs to this capture alone. The returned pointer
			// points into this array, so the next call makes it invalid.
			Social->Submitted.Reset();
			Recorder->Give(Recorded, Player->GetMesh());
			Ghosts->CaptureReplay();
			// Exactly one submission counts; two uploads from one death would read as none and
			// fail the test.
			return Social->Submitted.Num() == 1 ? &Social->Submitted[0] : nullptr;
		}

		UGivenReplayRecorder* Recorder = nullptr;
		// Empty means that the content folder was not touched.
		FString PreviousContentDir;
	};
}

TEST_F(FSocialGhostCaptureTest, TheDeathReadsAsAFallASuitFaultABulletAHitOrTheWorld)
{
	AActor* Gun = World->SpawnActor<ARecorderTestGun>();
	AActor* Enemy = World->SpawnActor<AEnemyBase>(FVector(0.f, 0.f, 500.f), FRotator::ZeroRotator);
	ASSERT_NE(Enemy, nullptr);
	struct FCase
	{
		const char* Name;
		UClass* DamageType;
		AActor* Source;
		ESocialGhostCauseOfDeath Expected;
	};
	// The rows also fix the order of the tests. A fall out of the world stays a fall although an
	// enemy is named as the source, and a used key stays a suit fault although the source is a
	// gun. Only for other types does the source decide, which is why the same curse type reads as
	// a bullet from a gun and as melee from an enemy. The damage type is matched exactly: a
	// subclass of the fall counts as the environment.
	const FCase Cases[] = {
		{"out of the world", UCorvainDamageTypeKillZ::StaticClass(), Enemy, ESocialGhostCauseOfDeath::Falling},
		{"a hard landing", UCorvainDamageTypeHardLanding::StaticClass(), nullptr, ESocialGhostCauseOfDeath::Falling},
		{"a key used", UCorvainDamageTypeKeyUsed::StaticClass(), Gun, ESocialGhostCauseOfDeath::SuitMalfunction},
		{"a gun's bullet of a curse type", UCorvainDamageTypeCurse::StaticClass(), Gun, ESocialGhostCauseOfDeath::Bullet},
		{"an enemy", UCorvainDamageTypeCurse::StaticClass(), Enemy, ESocialGhostCauseOfDeath::Melee},
		{"a kind of the fall, not the fall", UGhostTestKillZKind::StaticClass(), nullptr, ESocialGhostCauseOfDeath::Environment},
		{"nothing named", nullptr, nullptr, ESocialGhostCauseOfDeath::Environment},
	};
	for (const FCase& Case : Cases)
	{
		FCorvainDamageEvent Event;
		Event.Descriptor.DamageTypeClass = Case.DamageType;
		Event.DamageSource = Case.Source;
		EXPECT_EQ(USocialGhostManager::DetermineCauseOfDeath(Event), Case.Expected) << Case.Name;
	}
	// The death keeps what it read for the capture.
	FCorvainDamageEvent Fall;
	Fall.Descriptor.DamageTypeClass = UCorvainDamageTypeKillZ::StaticClass();
	// The mapping above is a static function; this goes through the real death event and reads
	// back the stored result, the one a later capture uses.
	Ghosts->OnPlayerDeath(Player, Fall);
	EXPECT_EQ(Ghosts->GetCauseOfDeath(), ESocialGhostCauseOfDeath::Falling);
}

TEST_F(FSocialGhostCaptureTest, AGhostStandsOnlyOnFlatGroundWithGroundAllRoundAndRoomAbove)
{
	// Each place stands apart on its own blocks, the player far away.
	StandPlayerAt(FVector(-9000.f, -9000.f, 2.f));
	const FVector Tilted(10000.f, 0.f, 0.f);
	// The pitch is the arc cosine of 0.94, about 20 degrees, which gives the surface a normal
	// whose Z is 0.94. That is slightly too steep to stand on.
	SpawnBlock(Tilted, FVector(500.f, 500.f, 50.f), FRotator(FMath::RadiansToDegrees(FMath::Acos(0.94f)), 0.f, 0.f));
	const FVector Step29(20000.f, 0.f, 0.f);
	const FVector Step31(30000.f, 0.f, 0.f);
	for (const FVector& Step : {Step29, Step31})
	{
		// The block reaches 500 units each way from X -415, so its edge lies at X 85, seen from
		// the place tested. The lower block starts at 585 - 500 = 85, flush with it. The centre
		// therefore stands on the upper block while a ring point beyond 85 lands on the lower one,
		// 29 or 31 units down, either side of the limit.
		SpawnBlock(Step - FVector(415.f, 0.f, 0.f), FVector(500.f, 500.f, 50.f));
	}
	SpawnBlock(Step29 + FVector(585.f, 0.f, -29.f), FVector(500.f, 500.f, 50.f));
	SpawnBlock(Step31 + FVector(585.f, 0.f, -31.f), FVector(500.f, 500.f, 50.f));
	const FVector Low(40000.f, 0.f, 0.f);
	const FVector High(50000.f, 0.f, 0.f);
	for (const FVector& Roofed : {Low, High})
	{
		SpawnBlock(Roofed, FVector(500.f, 500.f, 50.f));
	}
	// The small block covers X 120 to 160 and is not directly overhead, so the free space has to
	// be checked for its width as well. The two heights, 250 and 290, lie on either side of its
	// top.
	SpawnBlock(Low + FVector(140.f, 0.f, 250.f), FVector(20.f, 20.f, 20.f));
	SpawnBlock(High + FVector(140.f, 0.f, 290.f), FVector(20.f, 20.f, 20.f));
	struct FCase
	{
		const char* Name;
		FVector Where;
		bool bSuitable;
	};
	const FCase Cases[] = {
		{"flat ground", FVector(0.f, 0.f, 5.f), true},
		{"nothing below", FVector(0.f, 0.f, 400.f), false},
		{"a slope of normal 0.94", Tilted + FVector(0.f, 0.f, 5.f), false},
		{"a ring point 29 units lower", Step29 + FVector(0.f, 0.f, 5.f), true},
		{"a ring point 31 units lower", Step31 + FVector(0.f, 0.f, 5.f), false},
		{"a block in the space above", Low + FVector(0.f, 0.f, 5.f), false},
		{"a block above that space", High + FVector(0.f, 0.f, 5.f), true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Ghosts->IsDeathLocationSuitableForGhost(FTransform(Case.Where)), Case.bSuitable) << Case.Name;
		EXPECT_EQ(Ghosts->IsSpawnLocationSuitableForGhost(FTransform(Case.Where), true, 1.f), Case.bSuitable) << Case.Name << ": the same test for spawns";
	}
}

TEST_F(FSocialGhostCaptureTest, TheUploadHoldsAtMostTheLastStandingSecondsThatFitAndStartOnTheGround)
{
	// 96 random bones cost about 830 bytes a snapshot, 160 about 1,340: both replays start above
	// the size limit.
	FGhostTestDeath Fits;
	// The size limit is 65,536 bytes. By proportion, cutting 70 KB down to it leaves roughly 2.8
	// of the 3 s, still above the 2 s minimum.
	Fits.WalkSeconds = 3.0;
	Fits.Bones = 96;
	Fits.bRandomBones = true;
	FGhostTestDeath TooBig = Fits;
	// Here 100 KB has to lose about a third, which leaves roughly 1.6 of the 2.5 s. That is below
	// the minimum, so nothing may be uploaded.
	TooBig.WalkSeconds = 2.5;
	TooBig.Bones = 160;
	FGhostTestDeath Hovering;
	Hovering.bEndsOnFloor = false;
	FGhostTestDeath Small;
	// All other values keep their defaults, which the first row shows to be good enough for an
	// upload, so the short distance alone is the reason for refusing.
	Small.Distance = 700.f;
	FGhostTestDeath Short;
	Short.WalkSeconds = 1.5;
	// A path that starts over nothing: the start moves on until it stands on ground.
	SpawnBlock(FVector(2000.f, 8000.f, 0.f), FVector(1500.f, 500.f, 50.f));
	// The block spans X 500 to 3500 and the path runs from X 0 over 3000 units in 4 s. At an even
	// pace of 750 units a second the first 0.7 s or so lie over nothing, and cutting them still
	// leaves more than 2 s.
	FGhostTestDeath OverAHole;
	OverAHole.WalkSeconds = 4.0;
	OverAHole.Distance = 3000.f;
	OverAHole.Start = FVector(0.f, 8000.f, 0.f);
	struct FCase
	{
		const char* Name;
		FGhostTestDeath Death;
		bool bUploaded;
	};
	const FCase Cases[] = {
		{"6 s before death on the ground", FGhostTestDeath(), true},
		{"a body that never reached the floor", Hovering, false},
		{"a path within a 750-unit box", Small, false},
		{"1.5 s before death", Short, false},
		{"70 KB, shrinking to fit above 2 s", Fits, true},
		{"100 KB, below 2 s once it fits", TooBig, false},
		{"a start over a hole", OverAHole, true},
	};
	for (const FCase& Case : Cases)
	{
		FSocialGhostReplay Recorded = Case.Death.Make();
		if (Case.Death.bRandomBones)
		{
			// Guards the premise: if the raw replay already fitted, the shrinking rows would pass
			// or fail for another reason. A copy is serialized, so the recording handed to Capture
			// stays untouched.
			ASSERT_GT(FSocialGhostReplay(Recorded).GetSerializedData().Num(), 65536) << Case.Name;
		}
		const FSocialGhostReplay* Uploaded = Capture(Recorded);
		ASSERT_EQ(Uploaded != nullptr, Case.bUploaded) << Case.Name;
		if (Uploaded == nullptr)
		{
			continue;
		}
		const double Length = Uploaded->GetLengthBeforeDeath();
		// The margin only absorbs rounding in the subtraction of two timestamps.
		EXPECT_LE(Length, 4.0 + 1e-9) << Case.Name;
		EXPECT_GE(Length, 2.0) << Case.Name;
		EXPECT_NE(Uploaded->Snapshots[0].Flags & FSocialGhostReplaySnapshot::FlagOnMovementBase, 0) << Case.Name << ": it starts standing";
		EXPECT_TRUE(Ghosts->IsDeathLocationSuitableForGhost(Uploaded->GetStartTransform())) << Case.Name;
		FSocialGhostReplay Decoded;
		// The replay is decoded again from its own bytes, so the check of the last snapshot below
		// covers what a receiver would read and not just what is in memory.
		ASSERT_TRUE(Decoded.SetSerializedData(FSocialGhostReplay(*Uploaded).GetSerializedData())) << Case.Name;
		EXPECT_LE(FSocialGhostReplay(*Uploaded).GetSerializedData().Num(), 65536) << Case.Name;
		EXPECT_NE(Decoded.Snapshots.Last().Flags & FSocialGhostReplaySnapshot::FlagFloorBelowHead, 0) << Case.Name << ": it ends on the ground";
		// A clock that counts from the start of the world would stay far below this value.
		EXPECT_GT(Uploaded->TimeOfDeath, 1.7e9) << Case.Name << ": the service's clock";
		// For the path over the hole the block's edge at X 500 is not enough: the ring of points
		// around the ghost needs ground too, so the start has to move on to about X 590. The other
		// paths begin at X 0 and need only not start behind it.
		EXPECT_GT(Uploaded->GetStartTransform().GetTranslation().X, Case.Death.Start.IsZero() ? -1.f : 589.f) << Case.Name;
	}
	// Only on the ground: a body off the floor is no death place.
	StandPlayerAt(FVector(0.f, 0.f, 400.f));
	// The same recording was uploaded in the first row above, so the position of the body is the
	// only thing that can stop it here.
	EXPECT_EQ(Capture(FGhostTestDeath().Make()), nullptr) << "a body in the air";
}

TEST_F(FSocialGhostCaptureTest, TheDummyCorpseFileTakesOnlySafeCharactersOfTheAccountAndAppearsWhole)
{
	PreviousContentDir = FPaths::ProjectContentDir();
	// The process id keeps test processes that run side by side out of each other's folder.
	const FString Content = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("GhostCaptureTest"), FString::FromInt(::getpid())) + TEXT("/");
	FPaths::SetProjectContentDir(Content);
	SocialGhostTweakables::RecordDummyData.GetMutable() = true;
	// Holds the characters that could change a path: dots, a slash, a space and a backslash.
	Social->SetAccountId(TEXT("../a b\\c"));
	const FSocialGhostReplay* Uploaded = Capture(FGhostTestDeath().Make());
	ASSERT_NE(Uploaded, nullptr);
	const FString Folder = FPaths::Combine(Content, TEXT("RawData/Social/Dummy/Corpses"));
	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *Folder, nullptr);
	ASSERT_EQ(Files.Num(), 1) << "no temporary file is left";
	// Each unsafe character becomes one underscore: two dots and the slash give the leading three,
	// then the space and the backslash one each. Nothing is dropped, and the name cannot climb out
	// of the folder.
	EXPECT_EQ(Files[0], TEXT("___a_b_c,1234.dat"));
	TArray<uint8> Written;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Written, *FPaths::Combine(Folder, Files[0])));
	EXPECT_EQ(Written, FSocialGhostReplay(*Uploaded).GetSerializedData());
	// Only the file name is cleaned; the replay keeps the account id as it was given.
	EXPECT_EQ(Uploaded->AccountId, TEXT("../a b\\c"));
	IFileManager::Get().DeleteDirectory(*FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("GhostCaptureTest"), FString::FromInt(::getpid())), false, true);
}

TEST_F(FSocialGhostCaptureTest, ADeathUploadedToTheServicesComesBackAsAnotherPlayersGhost)
{
	FFakeOnlineServices Services;
	GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Services.GetBaseUrl().c_str()), GEngineIni);
	Social->bUseServices = true;
	// The level is a room the name table knows: its corpses are filed under its two halves.
	FString LevelName = World->GetMapName();
	// The engine may put a prefix in front of a map's name, while the name table is built from the
	// bare one.
	LevelName.RemoveFromStart(World->StreamingLevelsPrefix);
	Social->BuildRoomNames({LevelName});
	const int64 RoomId = Social->GetRoomId(0);
	FString Biome;
	FString Room;
	UCorvainSocialManager::SplitRoomName(Social->GetRoomName(RoomId), Biome, Room);
	ASSERT_EQ(Room, LevelName);

	// The service knows the uploader by its session: that is the corpse's owner.
	TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> Auth = INimbrelModuleInterface::Get().GetAuthInterface();
	struct FSignOut
	{
		// Clears the session token on every way out, including a failed ASSERT. The auth interface
		// belongs to the module and outlives the test, so the token would otherwise stay signed in
		// for later ones.
		~FSignOut() { Auth->SessionToken.Empty(); }
		TSharedPtr<Nimbrel::FAuthInterface, ESPMode::ThreadSafe> Auth;
	} SignOut{Auth};
	Auth->SessionToken = TEXT("first");
	// Deliberately different from the session token, so the end of the test can tell which of the
	// two the ghost's owner was taken from.
	Social->SetAccountId(TEXT("written-inside"));
	FSocialGhostReplay Recorded = FGhostTestDeath().Make();
	Recorded.RoomId = RoomId;
	Recorder->Give(Recorded, Player->GetMesh());
	Ghosts->CaptureReplay();
	// Polling moves the manager's tasks and ticking moves the HTTP requests; neither does the
	// other's work, so the test alternates them until the object arrives.
	Social->PollTasks(0.f);
	ASSERT_TRUE(TickHttpUntil([&] { return Services.GetObjects().size() == 1; }));
	Social->PollTasks(0.f);
	// A copy, so it stays valid while the service handles the second player's request.
	const FFakeOnlineServices::FStoredObject Stored = Services.GetObjects()[0];
	EXPECT_EQ(Stored.Type, "corpse_replay");
	EXPECT_EQ(Stored.DataFormat, "7");
	EXPECT_EQ(FString(Stored.Biome.c_str()), Biome);
	EXPECT_EQ(FString(Stored.Room.c_str()), Room);
	TArray<uint8> Bytes;
	// The stored text is unwrapped layer by layer: base64 gives the container's bytes, the
	// container holds one corpse, and the corpse carries the serialized replay.
	ASSERT_TRUE(FBase64::Decode(FString(Stored.Data.c_str()), Bytes));
	FSocialCorpseScore Container;
	ASSERT_TRUE(Container.SetSerializedData(true, Bytes, false));
	ASSERT_EQ(Container.Corpses.Num(), 1);
	const FSocialCorpse& Uploaded = Container.Corpses[0];
	EXPECT_EQ(Uploaded.AccountId, TEXT("written-inside"));
	EXPECT_EQ(Uploaded.RoomId, RoomId);
	FSocialGhostReplay Decoded;
	ASSERT_TRUE(Decoded.SetSerializedData(Uploaded.GhostReplay));
	EXPECT_NE(Decoded.Snapshots.Last().Flags & FSocialGhostReplaySnapshot::FlagFloorBelowHead, 0) << "it ends on the ground";
	// The corpse is filed under the place where its replay starts, not where it ends. The check
	// allows 1 unit of difference.
	EXPECT_TRUE(Uploaded.RelativeLocation.Equals(Decoded.GetStartTransform().GetTranslation(), 1.f));
	EXPECT_NEAR(Stored.X, Uploaded.RelativeLocation.X, 1e-3f);

	// Another player, in the same room, asks for a corpse that fits it.
	Social->SetAccountId(TEXT("second"));
	Auth->SessionToken = TEXT("second");
	Ghosts->GhostActorClass = ASocialGhost::StaticClass();
	Ghosts->TryRetrieveAndSpawnFitGhostInPotentitalRooms({0});
	Social->PollTasks(0.f);
	// The iterator is false when the world holds no ghost, so the lambda gives null and can serve
	// as the wait condition.
	auto Spawned = [this] { return TActorIterator<ASocialGhost>(World) ? *TActorIterator<ASocialGhost>(World) : nullptr; };
	ASSERT_TRUE(TickHttpUntil([&] { Social->PollTasks(0.f); return Spawned() != nullptr; }));
	const ASocialGhost* Ghost = Spawned();
	// The bytes are compared unopened, so the trip through the service must not encode the replay
	// anew.
	EXPECT_EQ(Ghost->ReplayData, Uploaded.GhostReplay) << "the ghost holds the uploaded bytes";
	EXPECT_EQ(Ghost->AccountId, TEXT("first")) << "the owner is who stored it, not what it says inside";
	EXPECT_EQ(Ghost->CorpseId, TEXT("object-1"));
	// The request has to be counted out again once its ghost is spawned.
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 0);
}

TEST_F(FSocialGhostCaptureTest, TheTestBiomesPlayerCarriesTheRecorder)
{
	PreviousContentDir = FPaths::ProjectContentDir();
	// Points at the content of the source tree, so the test loads the real game mode and fails if
	// the recorder is taken off its player.
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	UClass* GameMode = LoadClass<AGameModeBase>(nullptr, TEXT("/Game/Gameplay/BP_TestBiomeGameMode.BP_TestBiomeGameMode_C"));
	ASSERT_NE(GameMode, nullptr);
	// The pawn class is a property set in the blueprint, so it is read from the default object
	// without starting the game mode.
	UClass* PlayerClass = GameMode->GetDefaultObject<AGameModeBase>()->DefaultPawnClass;
	ASSERT_NE(PlayerClass, nullptr);
	EXPECT_TRUE(PlayerClass->IsChildOf(APlayerCharacter::StaticClass()));
	APlayerCharacter* Carrier = World->SpawnActor<APlayerCharacter>(PlayerClass, FTransform(FVector(0.f, 500.f, 300.f)));
	ASSERT_NE(Carrier, nullptr);
	const USocialGhostRecorderComponent* Carried = Carrier->FindComponentByClass<USocialGhostRecorderComponent>();
	ASSERT_NE(Carried, nullptr);
	EXPECT_TRUE(Carried->IsComponentTickEnabled()) << "its play has begun";
}

TEST_F(FSocialGhostCaptureTest, AFitQueryTheServiceNeverAnswersEndsOnceAtTheTimeOut)
{
	FLoopbackHttpServer Silent;
	FCannedHttpResponse Never;
	Never.bNeverAnswer = true;
	Silent.SetDefault(Never);
	GConfig->SetString(Nimbrel::FNimbrelSettings::Section, TEXT("ServiceBaseUrl"), *FString(Silent.GetBaseUrl().c_str()), GEngineIni);
	// The time-out is global to the HTTP module. It is shortened to 0.3 s to keep the wait brief
	// and restored before the first ASSERT, so no failure can leave it changed.
	const float Timeout = FHttpModule::Get().GetHttpTimeout();
	FHttpModule::Get().SetHttpTimeout(0.3f);
	Social->bUseServices = true;
	Ghosts->GhostActorClass = ASocialGhost::StaticClass();
	Ghosts->TryRetrieveAndSpawnFitGhostInPotentitalRooms({0});
	// The request counts as in progress as soon as it is asked for, before anything is polled.
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 1);
	const bool bEnded = TickHttpUntil([&] { Social->PollTasks(0.f); return Ghosts->GetRequestsInProgress() == 0; });
	FHttpModule::Get().SetHttpTimeout(Timeout);
	ASSERT_TRUE(bEnded);
	// FindRef gives 0 for a room that is not in the map, so 1 proves that an entry was made, and
	// made once.
	EXPECT_EQ(Ghosts->RoomBlacklist.FindRef(0), 1) << "a failure: the room is blacklisted";
	// A few more frames and another poll give a late second completion the chance to show itself;
	// counted twice, it would take the number of requests away from 0.
	TickHttpFrames(5);
	Social->PollTasks(0.f);
	EXPECT_EQ(Ghosts->GetRequestsInProgress(), 0) << "ended once";
}
