/*
 * Checks what a player controller sets up when it starts, first in a single world and then in a
 * listen server paired with a client. The world tests call StartWorld, whose argument decides
 * whether there is a save game, and then read the controller, the save game and the posted audio
 * events. Config flags and default debug bindings have to be in place before the world or the net
 * pair starts, because they are taken up during the start. The last test leaves the start aside:
 * it queues latent waits by hand and ticks the world to see when each one fires.
 */
#include "ControllerWorldTest.h"
#include "Curves/CurveFloat.h"
#include "Game/Player/MouseSensitivityDataAsset.h"
#include "PlayerControllerTestTypes.h"

#include "AkAudioRecorder.h"
#include "AkComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Cinematics/CinematicSkipControllerComponent.h"
#include "Game/Aiming/AimAssistData.h"
#include "Game/Components/AimAssistComponent.h"
#include "Game/Debug/CorvainCheatManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerHUDInfo.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/CoreDelegates.h"
#include "Net/NetPairTest.h"
#include "TimeDilationComponent.h"
#include "UI/PhotoModeManagerComponent.h"
#include "UObject/Package.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	const FKey F10(TEXT("F10"));
	const FKey F9(TEXT("F9"));

	// Whether the controller's debug binding of Key is enabled.
	bool IsDebugKeyEnabled(APlayerController* Controller, const FKey& Key)
	{
		// A controller has no PlayerInput until its input system is set up, so it is set up here
		// on demand; the loop below would otherwise read through null.
		if (Controller->PlayerInput == nullptr)
		{
			Controller->InitInputSystem();
		}
		for (const FKeyBind& Bind : Controller->PlayerInput->DebugExecBindings)
		{
			// The first binding of the key decides; a later one for the same key is not looked at.
			if (Bind.Key == Key)
			{
				return !Bind.bDisabled;
			}
		}
		// A key without a binding fails the test instead of just counting as disabled. Otherwise
		// an EXPECT_FALSE on the result would pass for a key that was never bound.
		ADD_FAILURE() << "no binding for " << *Key.GetFName().ToString();
		return false;
	}

	// Counts the entries whose target is Object, whatever function they call, so two functions of
	// one object on the same delegate count as 2.
	int32 CountBindingsOf(const FMulticastScriptDelegate& Delegate, const UObject* Object)
	{
		int32 Count = 0;
		for (const FScriptDelegate& Entry : Delegate.GetInvocationList())
		{
			Count += Entry.GetUObject() == Object ? 1 : 0;
		}
		return Count;
	}

}


TEST_F(FControllerWorldTest, SubobjectsAreMadeInOrderUnderTheirNamesAndTheCinematicOnesEndWithATab)
{
	StartWorld(false);
	struct FCase
	{
		const TCHAR* Name;
		UClass* Class;
	};
	// The rows stand in the expected creation order, because the loop below compares row Index
	// with the subobject at First + Index.
	const FCase Cases[] = {
		{TEXT("AimAssistComponent"), UAimAssistComponent::StaticClass()},
		{TEXT("HUDInfo"), UPlayerHUDInfo::StaticClass()},
		{TEXT("TimeDilationComponent"), UTimeDilationComponent::StaticClass()},
		{TEXT("CinematicManagerComponent\t"), UCinematicManagerComponent::StaticClass()},
		{TEXT("CinematicSkipComponent\t"), UCinematicSkipControllerComponent::StaticClass()},
		{TEXT("PhotoModeManagerComponent"), UPhotoModeManagerComponent::StaticClass()},
		{TEXT("AkComponent"), UAkComponent::StaticClass()},
	};
	// The order shows on the class default, made before any object slot was freed and reused.
	const ACorvainPlayerController* Default = GetDefault<ACorvainPlayerController>();
	TArray<UObject*> Subobjects;
	Default->GetDefaultSubobjects(Subobjects);
	// Stops the test when there are fewer subobjects than rows, since First would then be negative
	// and the indexing below out of range.
	ASSERT_GE(Subobjects.Num(), static_cast<int32>(UE_ARRAY_COUNT(Cases)));
	// The engine's own come first; the game's seven follow in order.
	const int32 First = Subobjects.Num() - static_cast<int32>(UE_ARRAY_COUNT(Cases));
	// With nine subobjects, for example, First is 9 - 7 = 2 and the rows are compared with entries
	// 2 to 8.
	for (int32 Index = 0; Index < static_cast<int32>(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		const FCase& Case = Cases[Index];
		UObject* Found = Controller->GetDefaultSubobjectByName(FName(Case.Name));
		ASSERT_NE(Found, nullptr) << Case.Name;
		EXPECT_TRUE(Found->IsA(Case.Class)) << Case.Name;
		// Both sides come from the class default. Found belongs to the started controller and is a
		// different object, so it serves for the name and class checks but not for the order.
		EXPECT_EQ(Subobjects[First + Index], Default->GetDefaultSubobjectByName(FName(Case.Name))) << Case.Name;
	}
	// The tab is part of the name, so a lookup without it finds nothing. Code that looks these two
	// up by name has to include it.
	EXPECT_EQ(Controller->GetDefaultSubobjectByName(FName(TEXT("CinematicManagerComponent"))), nullptr);
	EXPECT_EQ(Controller->GetDefaultSubobjectByName(FName(TEXT("CinematicSkipComponent"))), nullptr);
	EXPECT_TRUE(Controller->TimeDilationComponent->GetTimeDilationNames().Contains(FName(TEXT("Player"))));
	EXPECT_TRUE(Controller->ActorHasTag(FName(TEXT("Persistent"))));
	EXPECT_EQ(Controller->GetPlayerTetheringComponent(), nullptr);
}

TEST_F(FControllerWorldTest, StartWithoutSaveGamePostsTheMasteringStateButNoRumbleState)
{
	StartWorld(false);
	EXPECT_EQ(CountPostedEvents(World, TEXT("Set_State_Mastering_Platform_PC")), 1);
	// Both counts are zero because the rumble state comes from the save game; without one the
	// controller posts neither state instead of falling back on a default.
	EXPECT_EQ(CountPostedEvents(World, TEXT("Set_State__Rumble__IsEnabled")), 0);
	EXPECT_EQ(CountPostedEvents(World, TEXT("Set_State__Rumble__IsDisabled")), 0);
	EXPECT_EQ(Controller->GetInputModeState().Kind, EInputModeKind::GameOnly);
	EXPECT_FALSE(Controller->bShowMouseCursor);
}

TEST_F(FControllerWorldTest, StartWithSaveGameCopiesItsSettingsAndPostsItsRumbleState)
{
	StartWorld(true);
	UCorvainSaveGame* Save = SaveGame();
	ASSERT_NE(Save, nullptr);
	EXPECT_EQ(Controller->CorvainSaveInstance, Save);
	EXPECT_EQ(CountPostedEvents(World, TEXT("Set_State__Rumble__IsEnabled")), 1);
	EXPECT_EQ(CountPostedEvents(World, TEXT("Set_State__Rumble__IsDisabled")), 0);
	EXPECT_TRUE(Controller->bForceFeedbackEnabled);

	// The settings follow later changes the save game announces.
	Save->bRumbleEnabled = false;
	// The controller keeps its own copies of these settings, so it is the broadcast that carries
	// the new values over, not the assignments.
	Save->LeftDeadzoneLimit = 0.3f;
	Save->AimAssistStrengthType = ESettingStrengthType::High;
	Controller->GetAimAssistComponent()->AimAssistDataHigh = NewObject<UAimAssistData>(Controller);
	Save->OnSaveGameModified.Broadcast(Save);
	EXPECT_FALSE(Controller->bForceFeedbackEnabled);
	EXPECT_FLOAT_EQ(Controller->LeftDeadzoneLimit, 0.3f);
	EXPECT_EQ(Controller->GetAimAssistComponent()->GetAimAssistStrength(), ESettingStrengthType::High);

	// Swapped sticks swap their dead zones; the sliders go through the data asset's curves.
	Save->bSticksSwapped = true;
	// The save game's left limit is still 0.3 from above. With the sticks swapped, the controller
	// therefore has to end with 0.4 on the left and 0.3 on the right.
	Save->RightDeadzoneLimit = 0.4f;
	Save->MouseSensitivity = 5.f;
	Save->ADSMouseSensitivity = 3.f;
	Save->MouseInputYDir = 1.f;
	Controller->MouseSensitivityDA = NewObject<UMouseSensitivityDataAsset>(Controller);
	UCurveFloat* Curve = NewObject<UCurveFloat>(Controller);
	// The two keys form a straight line from 0 to 2, so the slider value 5, halfway along, maps to
	// 1. That differs from the raw 5 and so shows that the curve was used.
	Curve->FloatCurve.AddKey(0.f, 0.f);
	Curve->FloatCurve.AddKey(10.f, 2.f);
	Controller->MouseSensitivityDA->MouseSensitivity.MappingCurve = Curve;
	Save->OnSaveGameModified.Broadcast(Save);
	EXPECT_FLOAT_EQ(Controller->LeftDeadzoneLimit, 0.4f);
	EXPECT_FLOAT_EQ(Controller->RightDeadzoneLimit, 0.3f);
	EXPECT_FLOAT_EQ(Controller->MouseSensitivity, 1.f);
	// Only MouseSensitivity was given a curve above, so this slider's raw value passes through
	// unchanged.
	EXPECT_FLOAT_EQ(Controller->ADSMouseSensitivity, 3.f) << "no curve for it";
	EXPECT_FLOAT_EQ(Controller->MouseInputYDir, 1.f);

	// A restart of the controller posts the current rumble state and applies every audio setting
	// once more, which marks them applied again.
	Controller->BeginPlay();
	// Rumble has been off since the first broadcast, so the restart posts the disabled state. The
	// count of exactly 1 covers both broadcasts as well as the restart.
	EXPECT_EQ(CountPostedEvents(World, TEXT("Set_State__Rumble__IsDisabled")), 1);
	EXPECT_TRUE(Save->AreAudioSettingsApplied());
}

TEST_F(FControllerWorldTest, ASecondStartBindsNothingTwice)
{
	StartWorld(true);
	// StartWorld has already started the controller once. A start that added its handlers without
	// checking for existing ones would leave two entries in each list counted below.
	Controller->BeginPlay();
	const ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
	ASSERT_NE(GameState, nullptr);
	const UMasterOverseer* Overseer = GameState->GetMasterOverseer();
	ASSERT_NE(Overseer, nullptr);
	EXPECT_EQ(CountBindingsOf(Overseer->OnRoomGameReady, Controller), 1);
	EXPECT_EQ(CountBindingsOf(Overseer->OnRoomGameUnready, Controller), 1);
	EXPECT_EQ(CountBindingsOf(SaveGame()->OnSaveGameModified, Controller), 1);
	EXPECT_EQ(CountBindingsOf(SaveGame()->OnSaveGameReset, Controller), 1);
	// The biome binding is counted only if this world has a biome manager; without one the check
	// is skipped and the test can still pass.
	if (const UBiomeManager* BiomeManager = UBiomeManager::Get(World))
	{
		EXPECT_EQ(CountBindingsOf(BiomeManager->OnBiomeStateChanged, Controller), 1);
	}
	// Process-wide notifications: counted by removing them.
	EXPECT_EQ(FCoreDelegates::OnControllerConnectionChangeWithInterfaceName.RemoveAll(Controller), 1);
	// RemoveAll returns how many bindings it removed, which serves as the count. It also unbinds
	// the controller, so these checks have to stay at the end of the test.
	EXPECT_EQ(FCoreDelegates::OnKeyboardConnectionChange.RemoveAll(Controller), 1);
	EXPECT_EQ(FCoreDelegates::OnExternalUIChange.RemoveAll(Controller), 1);
	EXPECT_EQ(FCoreDelegates::ApplicationHasEnteredForegroundDelegate.RemoveAll(Controller), 1);
	EXPECT_EQ(GetMutableDefault<UInputSettings>()->OnInputSettingsChanged.RemoveAll(Controller), 1);
}

TEST_F(FControllerWorldTest, AStandaloneControllerInitialisesItsCheatManagerAndKeepsItsDebugKeys)
{
	// GConfig is shared by the whole process, so the flag is on only around StartWorld and is set
	// to false again at once; later tests would otherwise start with the debug keys enabled.
	GConfig->SetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), true, GEditorPerProjectIni);
	StartWorld(false);
	GConfig->SetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), false, GEditorPerProjectIni);
	const UCorvainCheatManager* Cheats = Cast<UCorvainCheatManager>(Controller->CheatManager);
	ASSERT_NE(Cheats, nullptr);
	// The config flag is already false again here, so a true value shows that the cheat manager
	// took it over during the start.
	EXPECT_TRUE(Cheats->bDebugKeysEnabled);
	EXPECT_TRUE(IsDebugKeyEnabled(Controller, F10));
}

// The space bar shows the frame stats only while the debug keys are on (a second press hides
// them); it is also the jump key, which it leaves to the pawn.
class FDevStatsKeyTest : public FControllerWorldTest
{
protected:
	void ExpectStatsAfterEachPress(bool bDebugKeys)
	{
		GConfig->SetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), bDebugKeys, GEditorPerProjectIni);
		StartWorld(false);
		GConfig->SetBool(TEXT("Debug"), TEXT("bDebugKeysEnabled"), false, GEditorPerProjectIni);
		// The first round expects the stats to be shown and the second expects them hidden again.
		// With the debug keys off, bDebugKeys && bShown is false in both rounds, so neither press
		// may show anything.
		for (const bool bShown : {true, false})
		{
			// Press and release each get a step of their own, so the input is processed in between
			// and the next round begins with a fresh press.
			Controller->InputKey(FKey(TEXT("SpaceBar")), IE_Pressed, 1.f, false);
			Step();
			Controller->InputKey(FKey(TEXT("SpaceBar")), IE_Released, 0.f, false);
			Step();
			EXPECT_EQ(GEngine->IsStatShown(TEXT("fps")), bDebugKeys && bShown);
			EXPECT_EQ(GEngine->IsStatShown(TEXT("unit")), bDebugKeys && bShown);
		}
	}
};

TEST_F(FDevStatsKeyTest, WithDebugKeysTheSpaceBarTogglesTheFrameStats)
{
	ExpectStatsAfterEachPress(true);
}

TEST_F(FDevStatsKeyTest, WithoutDebugKeysTheSpaceBarShowsNothing)
{
	ExpectStatsAfterEachPress(false);
}

// A listen server with the game's controllers and a client; no save games.
class FControllerNetTest : public FNetPairTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		// Each new PlayerInput starts from the bindings of its class default, so these have to be
		// set before the pair creates its controllers.
		SetDefaultDebugBindings();
		InOptions.GameModeClass = GameModeClass;
	}

	virtual void TearDown() override
	{
		// The pair goes down first; then the class default's bindings are emptied, because they
		// outlive the test and would reach the next one.
		FNetPairTest::TearDown();
		GetMutableDefault<UPlayerInput>()->DebugExecBindings.Reset();
	}

	// Host and ClientsOnServer are the server's two controllers, while Client is the client's own
	// counterpart of the second. Each cast gives null for a missing controller or one of another
	// class.
	ACorvainPlayerController* Host() const { return Cast<ACorvainPlayerController>(HostPC()); }
	ACorvainPlayerController* ClientsOnServer() const { return Cast<ACorvainPlayerController>(ServerSidePC()); }
	ACorvainPlayerController* Client() const { return Cast<ACorvainPlayerController>(ClientPC()); }

	TSubclassOf<AGameModeBase> GameModeClass = AControllerTestGameMode::StaticClass();
};

TEST_F(FControllerNetTest, OnlyLocalControllersKeepTheHudHubAndTheServerSpawnsEveryRelay)
{
	ASSERT_NE(Host(), nullptr);
	ASSERT_NE(ClientsOnServer(), nullptr);
	ASSERT_NE(Client(), nullptr);
	EXPECT_NE(Host()->GetHUDInfo(), nullptr);
	EXPECT_EQ(ClientsOnServer()->GetHUDInfo(), nullptr);
	EXPECT_NE(Client()->GetHUDInfo(), nullptr);

	AServerRelay* Relay = ClientsOnServer()->GetServerRelay();
	ASSERT_NE(Relay, nullptr);
	// The client's controller has to own the relay on the server: Unreal accepts server calls from
	// a client only on actors that its connection owns.
	EXPECT_EQ(Relay->GetOwner(), ClientsOnServer());
	EXPECT_NE(Host()->GetServerRelay(), nullptr);
	// The client gets its relay from the server and makes none itself.
	ASSERT_TRUE(StepUntil([&] { return Client()->GetServerRelay() != nullptr; }));
	// ClientCopy finds the client's counterpart of the server's relay. If the client had spawned a
	// relay of its own, the two pointers would differ.
	EXPECT_EQ(ClientCopy<AServerRelay>(Relay), Client()->GetServerRelay());
}

TEST_F(FControllerNetTest, OnlyANetworkClientWithoutCheatManagerLosesItsF10DebugKeys)
{
	EXPECT_EQ(Client()->CheatManager, nullptr);
	EXPECT_FALSE(IsDebugKeyEnabled(Client(), F10));
	// F9 is in the same binding list and stays enabled, which shows that only the F10 bindings are
	// switched off and not the whole list.
	EXPECT_TRUE(IsDebugKeyEnabled(Client(), F9));
	EXPECT_TRUE(IsDebugKeyEnabled(Host(), F10));
}

// The client's controller arrives with a cheat manager: it initialises that instead.
class FCheatingControllerNetTest : public FControllerNetTest
{
protected:
	virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
	{
		// Has to come before the base call, which copies GameModeClass into the options.
		GameModeClass = ACheatingControllerTestGameMode::StaticClass();
		FControllerNetTest::ConfigureNetPair(InOptions);
	}
};

TEST_F(FCheatingControllerNetTest, ANetworkClientWithCheatManagerKeepsItsF10DebugKeys)
{
	// Makes sure the setup took effect: with the plain controller the client has no cheat manager,
	// and the F10 check would then test the other case.
	ASSERT_NE(Client()->CheatManager, nullptr);
	EXPECT_TRUE(IsDebugKeyEnabled(Client(), F10));
}

TEST_F(FControllerWorldTest, ALatentWaitFiresOnceWhenItsConditionHoldsAndEachCallWaitsOnItsOwn)
{
	StartWorld(false);
	ULatentLinkRecorder* Recorder = NewObject<ULatentLinkRecorder>(GetTransientPackage());
	// The garbage collector does not see the local pointer, so the recorder is rooted to survive
	// the ticks and released at the end.
	Recorder->AddToRoot();
	// The first number is the link handed to OnLink when the wait ends, the second the id of the
	// node. Distinct links, 7 and 8, let the recorder tell the two kinds of wait apart.
	const FLatentActionInfo Info(7, 42, TEXT("OnLink"), Recorder);
	const FLatentActionInfo Other(8, 43, TEXT("OnLink"), Recorder);
	// A node started twice waits twice: each call is an action of its own.
	ACorvainPlayerController::WaitUntilPossessedPawnOfClass(Controller, APawn::StaticClass(), Info);
	ACorvainPlayerController::WaitUntilPossessedPawnOfClass(Controller, APawn::StaticClass(), Info);
	ACorvainPlayerController::WaitUntilFirstPersonPawnDestroyed(Controller, Other);
	ACorvainPlayerController::WaitUntilPossessedPawnOfClass(nullptr, APawn::StaticClass(), Info);
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Recorder), 3) << "no controller, no action";

	World->Tick(LEVELTICK_All, 1.f / 60.f);
	// No first-person pawn: that wait is over at once; the others still wait.
	EXPECT_EQ(Recorder->Links, TArray<int32>({8}));

	Controller->Possess(World->SpawnActor<APawn>());
	// The first tick after possession ends both remaining waits. The second shows that a finished
	// wait does not fire again, which would append further 7s to the list.
	World->Tick(LEVELTICK_All, 1.f / 60.f);
	World->Tick(LEVELTICK_All, 1.f / 60.f);
	EXPECT_EQ(Recorder->Links, TArray<int32>({8, 7, 7}));
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Recorder), 0);
	Recorder->RemoveFromRoot();
}
