/*
 * Checks how the audio manager reports the state of the game and how it picks the music of each
 * layer. A test calls Start first, since the world, the manager and the character do not exist
 * before it, then fills the manager's event maps or music stacks and runs frames with Step.
 * Results come from the manager's getters, from the recorder's posted events counted by name, and
 * from the calls written down by the music playback component. Those counts are running totals for
 * the world, so a second change shows as 2 and not as 1.
 */
#include "AudioManagerTest.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "ZRNScreenManager.h"

#include <functional>

TEST_F(FAudioManagerTest, ConstructionGivesOneSilentStackPerLayerAndTheDefaults)
{
	Start();
	ASSERT_EQ(Manager->MusicStacks.Num(), 4);
	for (const FMusicStack& Stack : Manager->MusicStacks)
	{
		// Stacks start without a switch group, so tests that look for switches call UseMusicGroups
		// before their first request.
		EXPECT_EQ(Stack.SwitchGroup, NAME_None);
		EXPECT_EQ(Stack.NoMusicSwitch, FName(TEXT("SILENCE")));
		EXPECT_EQ(Stack.CurrentSwitch, FName(TEXT("SILENCE")));
		EXPECT_EQ(Stack.MusicEvent, nullptr);
	}
	EXPECT_EQ(Manager->GetMusicPlayback()->GetName(), TEXT("Music_Playback"));
	EXPECT_EQ(Manager->PrimaryActorTick.TickGroup, TG_PostUpdateWork);
	EXPECT_FLOAT_EQ(Manager->GetPlayerFallingThreshold(), -1500.f);
	EXPECT_FLOAT_EQ(Manager->fBulletCullingRadiusHighVelocity, 1000.f);
	EXPECT_FLOAT_EQ(Manager->fHighVelocityThreshold, 2500.f);
	EXPECT_FLOAT_EQ(Manager->fBulletQuadIdentifierSphereRadius, 20.f);
	EXPECT_EQ(AAudioManager::Get(World), Manager);
	// Start hands the character to AddPlayer, and it is the one player counted.
	EXPECT_EQ(Manager->GetNumberOfPlayer(), 1);
}

// The game flow from the boot mode, the top screen and the biome.
TEST_F(FAudioManagerTest, GameFlowFollowsBootModeTopScreenAndBiome)
{
	struct FCase
	{
		const TCHAR* Map;
		bool bBiome;
		bool bMainMenu;
		EAudioGameFlowState Expected;
	};
	// The single room is in game with no biome at all, while the shelter stays at None until a
	// biome is set. The last row keeps that biome and adds the menu, which shows that the top
	// screen wins over the biome.
	const FCase Cases[] = {
		{SingleRoomMap, false, false, EAudioGameFlowState::InGame},
		{ShelterMap, false, false, EAudioGameFlowState::None},
		{ShelterMap, true, false, EAudioGameFlowState::InGame},
		{ShelterMap, true, true, EAudioGameFlowState::MainMenu},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*FString::Printf(TEXT("%s biome %d menu %d"), Case.Map, Case.bBiome, Case.bMainMenu)));
		Start(Case.Map);
		// The shelter's boot holds the loading screen until its level is up; here nothing brings it up.
		ReleaseLoadingScreen();
		if (Case.bBiome)
		{
			UBiomeManager::Get(World)->SetCurrentBiome(EBiome::AlienForest);
		}
		if (Case.bMainMenu)
		{
			UZRNScreenManager::TryGetInstance(World)->PushScreenByClass(UMainMenu::StaticClass());
		}
		Step();
		EXPECT_EQ(Manager->GetCurrentGameFlowState(), Case.Expected);
		EXPECT_EQ(Manager->GetCurrentCameraPerspective(), EAudioCameraPerspective::ThirdPerson);
		// The map is fixed at boot, so each case takes its world down before the next Start. The
		// framework calls TearDown once more after the last case, on a world that is already down.
		FGameWorldTest::TearDown();
	}

}

// A loading frame tells the sound engine Loading and no perspective; the next frame tells the
// pawn's perspective and the game flow again. Unchanged frames tell nothing.
TEST_F(FAudioManagerTest, StateEventsArePostedOncePerChange)
{
	Start();
	// The events are mapped before the first frame, so that the first entry into each state has
	// something to post.
	Manager->GameFlowEvents.Add(EAudioGameFlowState::InGame, Event(TEXT("Play_GameFlow_InGame")));
	Manager->GameFlowEvents.Add(EAudioGameFlowState::Loading, Event(TEXT("Play_GameFlow_Loading")));
	Manager->CameraPerspectiveEvents.Add(EAudioCameraPerspective::ThirdPerson, Event(TEXT("Play_Perspective_Third")));
	Manager->CameraPerspectiveEvents.Add(EAudioCameraPerspective::None, Event(TEXT("Play_Perspective_None")));
	Manager->GameplayTypeEvents.Add(EAudioGameplayType::Explore, Event(TEXT("Play_Gameplay_Explore")));
	Step(3);
	EXPECT_EQ(Posts(TEXT("Play_GameFlow_InGame")), 1);
	EXPECT_EQ(Posts(TEXT("Play_Perspective_Third")), 1);
	EXPECT_EQ(Posts(TEXT("Play_Gameplay_Explore")), 1);

	UZRNScreenBlueprintLibrary::LockLoadingScreen();
	Step();
	EXPECT_EQ(Manager->GetCurrentGameFlowState(), EAudioGameFlowState::Loading);
	EXPECT_EQ(Manager->GetCurrentCameraPerspective(), EAudioCameraPerspective::None);
	// None has no entry in GameplayTypeEvents here, so the getter alone shows that the gameplay
	// type was dropped. That drop is why Explore is posted again after the unlock.
	EXPECT_EQ(Manager->GetCurrentGameplayType(), EAudioGameplayType::None);
	EXPECT_EQ(Posts(TEXT("Play_GameFlow_Loading")), 1);
	EXPECT_EQ(Posts(TEXT("Play_Perspective_None")), 1);

	UZRNScreenBlueprintLibrary::UnlockLoadingScreen();
	Step(2);
	// Each of these was entered once at the start and once on the return from loading, which makes
	// 2. Loading was left but not entered again, so it stays at 1.
	EXPECT_EQ(Posts(TEXT("Play_GameFlow_InGame")), 2);
	EXPECT_EQ(Posts(TEXT("Play_Perspective_Third")), 2);
	EXPECT_EQ(Posts(TEXT("Play_Gameplay_Explore")), 2);
	EXPECT_EQ(Posts(TEXT("Play_GameFlow_Loading")), 1);
}

// A character in first-person mode is heard in first person until its blend out begins.
TEST_F(FAudioManagerTest, FirstPersonModeIsTheFirstPersonPerspectiveUntilItsBlendOut)
{
	Start();
	APawn* Pawn = Host->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	UPlayerFirstPersonModeComponent* Mode = NewObject<UPlayerFirstPersonModeComponent>(Pawn);
	Mode->RegisterComponent();
	// The component is registered but not active yet. Having it on the pawn is not enough to
	// change the perspective.
	Step();
	EXPECT_EQ(Manager->GetCurrentCameraPerspective(), EAudioCameraPerspective::ThirdPerson);
	Mode->ActivateCounted();
	Step(2);
	EXPECT_EQ(Manager->GetCurrentCameraPerspective(), EAudioCameraPerspective::FirstPerson);
	Mode->DeactivateCounted();
	Step();
	// The component still counts as active during the blend out, so its active flag alone does not
	// decide the perspective.
	EXPECT_TRUE(Mode->IsActive()) << "still blending out";
	EXPECT_EQ(Manager->GetCurrentCameraPerspective(), EAudioCameraPerspective::ThirdPerson);
}

// A request made while the rooms are not set up is kept and not lost. Fight is pushed after
// Shutdown, the next frame sends no switch, and the frame after Running sends it without a second
// push.
TEST_F(FAudioManagerTest, BiomeStateChangesHoldTheMusicUntilTheRoomsAreSetUp)
{
	Start();
	UseMusicGroups();
	EXPECT_TRUE(Manager->AreRoomAmbiencesSetUp()) << "a single room runs its music at once";
	Manager->OnBiomeStateChanged(EBiome::AlienForest, EBiomeState::Booting);
	EXPECT_FALSE(Manager->AreRoomAmbiencesSetUp());
	// The flag is already down from Booting, so this shows that Shutdown does not raise it again.
	Manager->OnBiomeStateChanged(EBiome::AlienForest, EBiomeState::Shutdown);
	EXPECT_FALSE(Manager->AreRoomAmbiencesSetUp());
	Manager->AddMusicElement(Manager, Selection(TEXT("Fight"), EMusicLayer::Combat));
	Step();
	EXPECT_EQ(ComponentCalls(Manager->GetMusicPlayback(), EAkComponentCallKind::SetSwitch, TEXT("Music_Combat")), 0);
	Manager->OnBiomeStateChanged(EBiome::AlienForest, EBiomeState::Running);
	EXPECT_TRUE(Manager->AreRoomAmbiencesSetUp());
	Step();
	EXPECT_EQ(*Manager->GetMusicPlayback()->FindSwitchState(TEXT("Music_Combat")), TEXT("Fight"));
}

// Each case pushes and pulls on the Combat layer (or Background), then resolves.
TEST_F(FAudioManagerTest, MusicStacksResolveTheNewestLiveRequest)
{
	Start();
	UseMusicGroups();
	UMusicSelection* A = Selection(TEXT("A"), EMusicLayer::Combat);
	UMusicSelection* B = Selection(TEXT("B"), EMusicLayer::Combat);
	UMusicSelection* Default = Selection(TEXT("Explore"), EMusicLayer::Background);
	AActor* Other = World->SpawnActor<AActor>();
	struct FCase
	{
		const char* Name;
		std::function<void()> Requests;
		const TCHAR* Group;
		const TCHAR* Expected;
	};
	// The rows run in order on one manager. A selection pushed twice by the same actor is gone
	// after one pull, and a destroyed actor's request gives way to the A beneath it. DefaultMusic
	// set by the sixth row stays until the seventh clears it, so these two must keep their order.
	const FCase Cases[] = {
		{"A then B, B pulled", [&] { Manager->AddMusicElement(Manager, A); Manager->AddMusicElement(Manager, B); Manager->RemoveMusicElement(Manager, B); }, TEXT("Music_Combat"), TEXT("A")},
		{"twice pushed, once pulled", [&] { Manager->AddMusicElement(Manager, B); Manager->AddMusicElement(Manager, B); Manager->RemoveMusicElement(Manager, B); }, TEXT("Music_Combat"), TEXT("SILENCE")},
		{"destroyed top actor", [&] { Manager->AddMusicElement(Manager, A); Manager->AddMusicElement(Other, B); Other->Destroy(); }, TEXT("Music_Combat"), TEXT("A")},
		{"null actor", [&] { Manager->AddMusicElement(nullptr, B); }, TEXT("Music_Combat"), TEXT("SILENCE")},
		{"pull all of one actor", [&] { Manager->AddMusicElement(Manager, A); Manager->AddMusicElement(Manager, B); Manager->RemoveAllMusicElements(Manager); }, TEXT("Music_Combat"), TEXT("SILENCE")},
		{"empty background with DefaultMusic", [&] { Manager->DefaultMusic = Default; }, TEXT("Music_Background"), TEXT("Explore")},
		{"empty background without DefaultMusic", [&] { Manager->DefaultMusic = nullptr; }, TEXT("Music_Background"), TEXT("SILENCE")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Case.Requests();
		Step();
		// Null means that no switch was sent for the group, which is read as the silence a stack
		// starts with.
		const FString* Switch = Manager->GetMusicPlayback()->FindSwitchState(Case.Group);
		EXPECT_EQ(Switch != nullptr ? *Switch : FString(TEXT("SILENCE")), Case.Expected);
		// This clears the requests made in Manager's name. A case that uses another actor has to
		// end that request itself, as the third does by destroying Other.
		Manager->RemoveAllMusicElements(Manager);
	}
}

TEST_F(FAudioManagerTest, MusicSwitchesOnlyOnAChange)
{
	Start();
	UseMusicGroups();
	Manager->AddMusicElement(Manager, Selection(TEXT("Fight"), EMusicLayer::Combat));
	Step(3);
	EXPECT_EQ(ComponentCalls(Manager->GetMusicPlayback(), EAkComponentCallKind::SetSwitch, TEXT("Music_Combat")), 1);
	EXPECT_EQ(ComponentCalls(Manager->GetMusicPlayback(), EAkComponentCallKind::SetSwitch, TEXT("Music_Feedback")), 0);
	// A selection for a layer content removed asks nothing.
	Manager->MusicStacks.SetNum(2);
	// Music_Menu was given to stack 3, and the two stacks left are 0 and 1, so the request has no
	// stack to go to and must be ignored.
	Manager->AddMusicElement(Manager, Selection(TEXT("Menu"), EMusicLayer::Menu));
	Step();
	EXPECT_EQ(ComponentCalls(Manager->GetMusicPlayback(), EAkComponentCallKind::SetSwitch, TEXT("Music_Menu")), 0);
}
