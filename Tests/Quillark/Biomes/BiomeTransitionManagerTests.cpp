/*
 * Drives the biome transition manager through loads, enters, hides and resumes, and checks its
 * result codes, its destination boot environment, the distant spawn bins and the records on the
 * game state. A request answers at once, while streaming moves on only as Step advances the world,
 * so the tests check the answer first and the settled state after stepping. A walk-in needs its
 * destination loaded beforehand, whereas a teleport makes one itself if there is none. A biome
 * requested while another is the destination waits in a queue until that one is away.
 */
#include "BiomeWorldTest.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Engine/LevelStreaming.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeAnchor.h"
#include "Game/Biomes/BiomeBootEnvironment.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "GameFramework/Actor.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "BiomeTestTypes.h"
#include "Logging/CapturedLog.h"

#include <gtest/gtest.h>

namespace
{
	using EEnter = EEnterBiome_Async_Result;
	using ELoad = ELoadAndShowBiome_Async_Result;
	using EHide = EHideAndUnloadBiome_Async_Result;

	class FBiomeTransitionManagerTest : public FBiomeLevelFilesTest
	{
	protected:
		virtual void SetUp() override
		{
			FBiomeLevelFilesTest::SetUp();
			// Bins 0 and 1 form the ordinary range and bin 2 the vertical one, because
			// StartIndexForVerticalBins is the first vertical index. Each bin has its own
			// location, so a start room's translation tells which bin it came from.
			Manager()->DistantBiomeSpawnBins = {FTransform(FVector(100000.f, 0.f, 0.f)), FTransform(FVector(200000.f, 0.f, 0.f)),
				FTransform(FVector(0.f, 0.f, 100000.f))};
			Manager()->StartIndexForVerticalBins = 2;
		}

		UBiomeConfig* Config(EBiome Biome, const TCHAR* Level = TEXT("Boot_Sky"))
		{
			// Each call makes a new config object, even for the same biome. The manager tells
			// configs apart by object, so a test that loads, enters and hides one biome must keep
			// the pointer and pass it each time.
			UBiomeConfig* Made = MakeConfig(Biome);
			Made->BootLayers = {Layer(Level)};
			return Made;
		}

		ELoad Load(UBiomeConfig* Biome, EBiomeTransitionType Type = EBiomeTransitionType::WalkInPortal)
		{
			return Manager()->LoadAndShowBiome_Async(Biome, Type, false, NAME_None);
		}

		UBiomeBootEnvironment* Destination() const { return Manager()->GetDestinationBootEnvironment(); }

		// Steps until the destination's levels are away and the manager has let it go.
		void UnloadDestination()
		{
			// There must be a destination, as its config is read here. Afterwards Destination() is
			// null only if nothing was queued; a queued biome may have taken the place during the
			// steps.
			Manager()->HideAndUnloadBiome_Async(Destination()->GetBiomeConfig(), true);
			Step(6);
		}

		UBiomeAnchor* Anchor(EBiomeTransitionType Type, EBiomeTransitionSide Side, int32 Order, TArray<FName> Ids = {})
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UBiomeAnchor* Made = NewObject<UBiomeAnchor>(Owner);
			// The properties are filled in before RegisterComponent, so that whatever the
			// component does on registration already sees its final type, side, order and ids.
			Made->BiomeTransitionType = Type;
			Made->BiomeTransitionSide = Side;
			Made->PlayerStartUsageOrder = Order;
			Made->BiomeTransitionIds = MoveTemp(Ids);
			Made->RegisterComponent();
			return Made;
		}
	};
}

// No load comes first, so the teleport has to make the destination itself. Until that is shown the
// lock turns away an enter, a load and a hide alike, and none of them may replace or release the
// destination.
TEST_F(FBiomeTransitionManagerTest, ATeleportLocksUntilItsDestinationIsShownAndASecondEnterIsIgnored)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	EXPECT_EQ(Manager()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnter::Success);
	ASSERT_NE(Destination(), nullptr);
	UBiomeBootEnvironment* First = Destination();
	EXPECT_TRUE(Manager()->IsTransitionLocked());
	EXPECT_EQ(Manager()->EnterBiome_Async(Config(EBiome::Citadel), EBiomeTransitionType::Teleport, NAME_None), EEnter::Ignored);
	EXPECT_EQ(Load(Swamp), ELoad::Ignored) << "loads are refused while locked";
	EXPECT_EQ(Manager()->HideAndUnloadBiome_Internal(Swamp, false), EHide::Ignored);
	EXPECT_EQ(Destination(), First);
	EXPECT_EQ(GameState()->HostTransitionInfo.Config, Swamp) << "a teleport is announced when its destination is made";
	EXPECT_EQ(GameState()->HostTransitionInfo.BiomeBootEnvironmentId, First->GetUniqueBootEnvironmentId());

	// The capture begins after the requests, so the count covers only what is logged while the
	// destination streams in and the biome starts.
	FCapturedLog Log(TEXT("Biomes"));
	Step(8);
	EXPECT_FALSE(Manager()->IsTransitionLocked());
	EXPECT_EQ(Biomes()->GetCurrentBiome(), EBiome::Swamp);
	// The same object is handed over from the transition manager to the biome manager, not made
	// anew. That is why the destination is null afterwards while First is still in use.
	EXPECT_EQ(Biomes()->GetBiomeBootEnvironment(EBiome::NoBiome), First) << "the destination became the running biome's";
	EXPECT_EQ(Destination(), nullptr);
	EXPECT_EQ(Log.CountLinesWith("is not a level generator"), 1) << "a config without a generator class says that nothing boots the biome";
}

// A request made while the player joins a party or a game waits, a tick at a time, until the join
// is over.
TEST_F(FBiomeTransitionManagerTest, AnEnterDuringAJoinWaitsForTheJoinToEnd)
{
	// The manager has to be the instance's own before the first request, since its multiplayer
	// state decides whether an enter is delayed. Both passes of the loop use this one.
	UCorvainSocialManager* Social = Cast<UBiomeTestGameInstance>(World->GetGameInstance())->MakeSocialManager();
	for (const ESocialMultiplayerState Joining : {ESocialMultiplayerState::JoiningParty, ESocialMultiplayerState::JoiningGameSession})
	{
		SCOPED_TRACE(static_cast<int32>(Joining));
		Social->SetMultiplayerState(Joining);
		UBiomeConfig* Swamp = Config(EBiome::Swamp);
		EXPECT_EQ(Manager()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnter::Delayed);
		Step(3);
		EXPECT_EQ(Destination(), nullptr) << "nothing is made while the join lasts";
		Social->SetMultiplayerState(ESocialMultiplayerState::Online);
		Step(1);
		ASSERT_NE(Destination(), nullptr) << "the request goes through the tick after the join";
		EXPECT_EQ(Destination()->GetBiomeConfig(), Swamp);
		// Lets the teleport run to its end, so that no lock is left over to turn away the request
		// of the second pass.
		Step(8);
		EXPECT_FALSE(Manager()->IsTransitionLocked());
	}
}

// Covers three misses: no destination at all, a destination of another biome, and one of the right
// biome but with a different config object. None of them may leave the lock on, because no
// destination would follow to release it.
TEST_F(FBiomeTransitionManagerTest, AWalkInWithoutItsDestinationIsIgnoredAndDoesNotLock)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	EXPECT_EQ(Manager()->EnterBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, NAME_None), EEnter::Ignored);
	EXPECT_FALSE(Manager()->IsTransitionLocked());
	ASSERT_EQ(Load(Config(EBiome::Citadel)), ELoad::Success_CountIncremented);
	EXPECT_EQ(Manager()->EnterBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, NAME_None), EEnter::Ignored) << "a destination of another biome";
	EXPECT_FALSE(Manager()->IsTransitionLocked());
	EXPECT_EQ(Manager()->EnterBiome_Async(Config(EBiome::Citadel), EBiomeTransitionType::WalkInPortal, NAME_None), EEnter::Ignored)
		<< "another config of the same biome is not the destination's";
}

// Two loads of one config make two holds on a single destination. The first hide takes the count
// from 2 to 1 and the levels stay; the second takes it to 0, and only then do they stream out.
TEST_F(FBiomeTransitionManagerTest, TheDestinationStaysUntilItsLastHolderHidesIt)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	EXPECT_EQ(Load(Swamp), ELoad::Success_CountIncremented);
	EXPECT_EQ(Load(Swamp), ELoad::LoadAndShowing_CountIncremented);
	EXPECT_EQ(GameState()->HostLoadTransitionInfo.Config, Swamp);
	// Copied by value, because the load record is cleared once the biome is unloaded. The length
	// of 32 is a GUID written as plain hex digits, and the unload record must carry a new one.
	const FString FirstGuid = GameState()->HostLoadTransitionInfo.TransitionGuid;
	EXPECT_EQ(FirstGuid.Len(), 32);
	Step(4);
	EXPECT_EQ(Manager()->HideAndUnloadBiome_Internal(Swamp, false), EHide::LoadAndShowing_CountDecremented);
	EXPECT_TRUE(Destination()->ShouldBeLoadedAndVisible());
	EXPECT_EQ(Manager()->HideAndUnloadBiome_Internal(Swamp, true), EHide::LoadAndShowing_CountDecremented);
	EXPECT_EQ(Destination()->GetLoadedCount(), 0);
	Step(6);
	EXPECT_EQ(Destination(), nullptr) << "its levels went away and the manager let it go";
	EXPECT_EQ(GameState()->HostUnloadTransitionInfo.Config, Swamp);
	EXPECT_NE(GameState()->HostUnloadTransitionInfo.TransitionGuid, FirstGuid);
	EXPECT_EQ(GameState()->HostLoadTransitionInfo.Config, nullptr);
}

TEST_F(FBiomeTransitionManagerTest, ABiomeQueuedBehindTheDestinationLoadsOnceTheDestinationIsAway)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	UBiomeConfig* Citadel = Config(EBiome::Citadel, TEXT("Boot_Ground"));
	ASSERT_EQ(Load(Swamp), ELoad::Success_CountIncremented);
	Step(4);
	// The destination slot is taken by Swamp, so Citadel is only counted in the queue. The count
	// belongs to its config: hiding an unrelated biome in between must leave it at 1.
	EXPECT_EQ(Load(Citadel), ELoad::Enqueued_CountIncremented);
	EXPECT_EQ(Manager()->GetQueuedRequestCount(Citadel), 1);
	EXPECT_EQ(Manager()->HideAndUnloadBiome_Internal(Config(EBiome::IceComplex), false), EHide::Ignored) << "neither destination nor queued";
	EXPECT_EQ(Manager()->GetQueuedRequestCount(Citadel), 1);
	// Once Swamp is gone the manager serves the queue by itself, without another Load. Citadel's
	// count drops from 1 to 0 as it turns from a queued request into the destination.
	UnloadDestination();
	ASSERT_NE(Destination(), nullptr);
	EXPECT_EQ(Destination()->GetBiomeConfig(), Citadel);
	EXPECT_EQ(Manager()->GetQueuedRequestCount(Citadel), 0);
}

TEST_F(FBiomeTransitionManagerTest, AQueuedBiomeHiddenBeforeTheDestinationWentIsNotLoaded)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	UBiomeConfig* Citadel = Config(EBiome::Citadel, TEXT("Boot_Ground"));
	ASSERT_EQ(Load(Swamp), ELoad::Success_CountIncremented);
	Step(4);
	ASSERT_EQ(Load(Citadel), ELoad::Enqueued_CountIncremented);
	// Hiding a queued biome withdraws the request and leaves the destination alone. The count goes
	// from 1 to 0 and the next hide is ignored; at -1 a later load would only bring it back to 0
	// and be lost.
	EXPECT_EQ(Manager()->HideAndUnloadBiome_Internal(Citadel, false), EHide::Enqueued_CountDecremented);
	EXPECT_EQ(Manager()->GetQueuedRequestCount(Citadel), 0);
	EXPECT_EQ(Manager()->HideAndUnloadBiome_Internal(Citadel, false), EHide::Ignored) << "its count never goes below 0";
	UnloadDestination();
	EXPECT_EQ(Destination(), nullptr) << "nothing left to serve";
}

TEST_F(FBiomeTransitionManagerTest, DistantBinsAreTakenLowestFirstInTheirRangeAndFreedAtShutdown)
{
	struct FCase
	{
		bool bVertical;
		int32 ExpectedBin;
	};
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	ASSERT_EQ(Load(Swamp), ELoad::Success_CountIncremented);
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), 0);
	EXPECT_EQ(Destination()->GetStartRoomTransform().GetTranslation(), FVector(100000.f, 0.f, 0.f));
	// A walk-in hands the loaded destination to the biome manager within the call, so no step is
	// needed before reading it. The slot is then free for Citadel, which loads directly and is not
	// queued, while bin 0 stays taken by the running biome.
	ASSERT_EQ(Manager()->EnterBiome_Async(Swamp, EBiomeTransitionType::WalkInPortal, NAME_None), EEnter::Success);
	UBiomeBootEnvironment* Running = Biomes()->GetBiomeBootEnvironment(EBiome::NoBiome);
	ASSERT_NE(Running, nullptr);
	EXPECT_EQ(GameState()->HostTransitionInfo.RequestedBiomeBinIndex, 0) << "the walk-in announces the destination's bin";

	UBiomeConfig* Citadel = Config(EBiome::Citadel, TEXT("Boot_Ground"));
	// The offset is added to the bin's location in X and Y: bin 1 at (200000, 0, 0) gives a start
	// room at (200050, -25, 0).
	Citadel->StartRoomHorizontalOffset = FVector2D(50.f, -25.f);
	ASSERT_EQ(Load(Citadel), ELoad::Success_CountIncremented);
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), 1) << "bin 0 is the running biome's";
	EXPECT_EQ(Destination()->GetStartRoomTransform().GetTranslation(), FVector(200050.f, -25.f, 0.f));
	UnloadDestination();
	// Shutting down the running biome gives back bin 0. The search takes the lowest free index, so
	// the next biome gets 0 whatever the state of bin 1.
	Running->Shutdown();
	UBiomeConfig* Ice = Config(EBiome::IceComplex);
	ASSERT_EQ(Load(Ice), ELoad::Success_CountIncremented);
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), 0) << "freed by the shutdown";
	UnloadDestination();

	UBiomeConfig* Vertical = Config(EBiome::UnderwaterRuins);
	// For a vertical biome the search begins at StartIndexForVerticalBins, so the result is 2 and
	// not a lower index.
	Vertical->bUseVerticalBiomeBin = true;
	ASSERT_EQ(Load(Vertical), ELoad::Success_CountIncremented);
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), 2);
}

TEST_F(FBiomeTransitionManagerTest, WithoutAFreeBinABiomeStandsApartFromTheBinsInUseWithOneError)
{
	// Leaves a single ordinary bin, already marked as used, and with a start index of 1 an empty
	// vertical range. A load still succeeds then, with -1 as its bin id and a location away from
	// bin 0.
	Manager()->DistantBiomeSpawnBins = {FTransform(FVector(100000.f, 0.f, 0.f))};
	Manager()->StartIndexForVerticalBins = 1;
	Manager()->UsedDistantBiomeSpawnBins = {0};
	FCapturedLog Log(TEXT("Biomes"));
	ASSERT_EQ(Load(Config(EBiome::Swamp)), ELoad::Success_CountIncremented);
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), -1);
	const FVector First = Destination()->GetStartRoomTransform().GetTranslation();
	EXPECT_NE(First, FVector(100000.f, 0.f, 0.f)) << "not on top of the biome in bin 0";
	UnloadDestination();
	// Marks bin 0 as used again in case the unload released it, so that the second load finds no
	// free bin either. The log spans both loads, and yet the error may appear only once.
	Manager()->UsedDistantBiomeSpawnBins.Add(0);
	ASSERT_EQ(Load(Config(EBiome::Citadel)), ELoad::Success_CountIncremented);
	EXPECT_EQ(Log.CountLinesWith("No free distant spawn bin"), 1);
}

TEST_F(FBiomeTransitionManagerTest, ABinFromTheHostIsUsedAsGivenAndAnUnknownOneTakesNoBin)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	const FTransform Given(FVector(1.f, 2.f, 3.f));
	// The transform passed in wins over the one configured for the bin: the start room stands at
	// (1, 2, 3) and not at bin 1's (200000, 0, 0). The environment id 7 is taken over as well.
	EXPECT_TRUE(Manager()->LoadAndShowBiomeWithBin_Async(Swamp, EBiomeTransitionType::WalkInPortal, 1, Given, NAME_None, 7, false));
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), 1);
	EXPECT_EQ(Destination()->GetUniqueBootEnvironmentId(), 7);
	EXPECT_TRUE(Destination()->GetStartRoomTransform().Equals(Given));
	UnloadDestination();
	// Only indexes 0 to 2 exist, so 1000 becomes -1 and must not enter the used set. The largest
	// int32 as an id would leave the counter no room for a next one.
	EXPECT_TRUE(Manager()->LoadAndShowBiomeWithBin_Async(Swamp, EBiomeTransitionType::WalkInPortal, 1000, Given, NAME_None, MAX_int32, false));
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), -1);
	EXPECT_FALSE(Manager()->UsedDistantBiomeSpawnBins.Contains(1000));
	EXPECT_LT(Destination()->GetUniqueBootEnvironmentId(), MAX_int32) << "a huge id is clamped, so the id counter never wraps";
}

TEST_F(FBiomeTransitionManagerTest, ATeleportIntoTheDestinationReusesItAndWritesNoRecord)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	ASSERT_EQ(Load(Swamp), ELoad::Success_CountIncremented);
	UBiomeBootEnvironment* Loaded = Destination();
	// Empties the record first, so that anything the teleport wrote would show up in the last
	// check. Only a teleport that makes its own destination announces it there.
	GameState()->HostTransitionInfo = FBiomeTransitionInfo();
	EXPECT_EQ(Manager()->EnterBiome_Async(Swamp, EBiomeTransitionType::Teleport, NAME_None), EEnter::Success);
	EXPECT_EQ(Destination(), Loaded);
	// The load left the count at 1. Had the teleport added its hold without the reset, this would
	// read 2 and one hide would no longer release the destination.
	EXPECT_EQ(Loaded->GetLoadedCount(), 1) << "reset, then held again by the teleport";
	EXPECT_EQ(GameState()->HostTransitionInfo.Config, nullptr);
}

TEST_F(FBiomeTransitionManagerTest, AnchorsMatchByTypeSideAndIdInUsageOrder)
{
	// The anchors are made in the order 2, 1, 0, so the order of creation cannot give the right
	// answer by chance. The one for ToCitadel has the lowest order but is filtered out by its id
	// first; player index 0 then gets order 1 and index 1 gets order 2.
	UBiomeAnchor* Second = Anchor(EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, 2);
	UBiomeAnchor* First = Anchor(EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, 1, {TEXT("ToSwamp")});
	Anchor(EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, 0, {TEXT("ToCitadel")});
	UBiomeAnchor* Door = Anchor(EBiomeTransitionType::WalkInDirect, EBiomeTransitionSide::Source, 0, {TEXT("Door")});
	Anchor(EBiomeTransitionType::WalkInDirect, EBiomeTransitionSide::Source, 0, {TEXT("Gate"), TEXT("Other")});

	EXPECT_EQ(Manager()->GetBiomeAnchor(TEXT("ToSwamp"), EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, 0), First);
	EXPECT_EQ(Manager()->GetBiomeAnchor(TEXT("ToSwamp"), EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, 1), Second)
		<< "an anchor without ids serves every transition";
	EXPECT_EQ(Manager()->GetBiomeAnchor(TEXT("ToSwamp"), EBiomeTransitionType::Teleport, EBiomeTransitionSide::Destination, 2), nullptr)
		<< "two players, one anchor too few";
	EXPECT_EQ(Manager()->GetBiomeAnchor(TEXT("Door"), EBiomeTransitionType::WalkInDirect, EBiomeTransitionSide::Source, -1), Door);
	EXPECT_EQ(Manager()->GetBiomeAnchor(TEXT("Hall"), EBiomeTransitionType::WalkInDirect, EBiomeTransitionSide::Source, -1), nullptr);

	// The anchor gets pitch 10, yaw 90 and roll 5, of which only the yaw may reach the start room,
	// so the biome stands level. Its location comes from the anchor too, not from a distant bin.
	Door->SetWorldRotation(FRotator(10.f, 90.f, 5.f));
	Door->SetWorldLocation(FVector(300.f, 0.f, 0.f));
	ASSERT_EQ(Manager()->LoadAndShowBiome_Async(Config(EBiome::Swamp), EBiomeTransitionType::WalkInDirect, false, TEXT("Door")), ELoad::Success_CountIncremented);
	const FTransform Placed = Destination()->GetStartRoomTransform();
	EXPECT_TRUE(Placed.GetTranslation().Equals(FVector(300.f, 0.f, 0.f)));
	EXPECT_TRUE(Placed.Rotator().Equals(FRotator(0.f, 90.f, 0.f), 0.01f)) << "a walk-in keeps the anchor's heading only";

	// Ending play takes the anchor out of the manager's lookup. The component object itself still
	// exists here, so the null result comes from that removal.
	Door->EndPlay(EEndPlayReason::Destroyed);
	EXPECT_EQ(Manager()->GetBiomeAnchor(TEXT("Door"), EBiomeTransitionType::WalkInDirect, EBiomeTransitionSide::Source, -1), nullptr);
}

TEST_F(FBiomeTransitionManagerTest, AResumePlacesTheBiomeWhereItStoodAndKeepsItsLayoutForTheNextGenerator)
{
	FBiomeTransitionData Saved;
	Saved.BiomeConfig = Config(EBiome::Swamp);
	Saved.BiomeBinIndex = 1;
	// Differs from bin 1's own location on purpose: the biome must return to the saved place,
	// while the bin index is still kept as its bin id.
	Saved.StartRoomTransform = FTransform(FVector(5.f, 6.f, 7.f));
	Saved.LayoutPath = TEXT("LevelGen/Swamp/1-4.biolayout");
	Saved.LayoutSeed = 3;
	UCorvainGameInstance* Instance = UCorvainGameInstance::Get(World);
	ASSERT_NE(Instance, nullptr);
	Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
	Instance->SusResSaveGame->SuspendAndResumeData.BiomeTransitionData = Saved;
	Manager()->EnterBiomeFromBiomeTransitionSaveData_Async(World);
	// The save game is in place for the call alone. The checks below therefore read what the
	// manager has kept for itself, including the layout path and seed.
	Instance->SusResSaveGame = nullptr;
	ASSERT_NE(Destination(), nullptr);
	EXPECT_EQ(Destination()->GetDistantBiomeSpawnBinId(), 1);
	EXPECT_TRUE(Destination()->GetStartRoomTransform().Equals(Saved.StartRoomTransform));
	EXPECT_FALSE(Manager()->GetLockedTransition().bTeleportPlayerToStartRoom) << "players stay where the resume puts them";
	EXPECT_EQ(Manager()->GetResumeTransitionData().LayoutPath, Saved.LayoutPath);
	EXPECT_EQ(Manager()->GetResumeTransitionData().LayoutSeed, 3);
}

// A preloader is kept apart from the destination: it holds the levels loaded with a visible count
// of 0 and leaves the destination slot empty. Giving it up lowers the loaded count to 0 but keeps
// the object, so GetPreloader still returns the same one.
TEST_F(FBiomeTransitionManagerTest, APreloaderIsLoadedOnRequestAndNeverShown)
{
	UBiomeConfig* Swamp = Config(EBiome::Swamp);
	Manager()->KeepBiomeLoaded_Async(Swamp, true);
	UBiomeBootEnvironment* Preloader = Manager()->GetPreloader(Swamp);
	ASSERT_NE(Preloader, nullptr);
	EXPECT_EQ(Preloader->GetLoadedCount(), 1);
	EXPECT_EQ(Preloader->GetVisibleCount(), 0);
	EXPECT_EQ(Destination(), nullptr);
	Manager()->KeepBiomeLoaded_Async(Swamp, false);
	EXPECT_EQ(Manager()->GetPreloader(Swamp), Preloader);
	EXPECT_EQ(Preloader->GetLoadedCount(), 0);
}
