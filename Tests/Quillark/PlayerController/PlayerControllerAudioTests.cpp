// The dynamic-range setting the controller derives from the save game's two volumes, and the
// audio listener it places between the camera and the pawn each frame.
#include "ControllerWorldTest.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "Camera/CameraActor.h"
#include "Camera/PlayerCameraManager.h"
#include "CorvainSaveGame.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Net/NetPairTest.h"
#include "ZRNTweakableRegistry.h"

#include <gtest/gtest.h>

namespace
{
	class FControllerAudioTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override { StartWorld(true); }
	};

	float& TweakableFloat(const TCHAR* Name)
	{
		FZRNTweakable* Tweakable = FZRNTweakableRegistry::FindTweakable(Name);
		check(Tweakable != nullptr);
		return *static_cast<float*>(Tweakable->Value);
	}

	// The listener's two factors, back at their values after each test.
	struct FListenerFactors
	{
		TGuardValue<float> Position{TweakableFloat(TEXT("corvain__audio__listener_pos_from_cam_to_plr")), 0.1f};
		TGuardValue<float> Attenuation{TweakableFloat(TEXT("corvain__audio__listener_falloff_pos_from_cam_to_plr")), 0.1f};
		~FListenerFactors() { FAkAudioDevice::Get()->GetZRNDevice()->ClearListenerPosition(); }
	};

	// The controller possesses a pawn at PawnAt and looks through a camera at CameraAt.
	void ViewPawnThroughCamera(UWorld* World, APlayerController* Controller, const FVector& PawnAt, const FVector& CameraAt, const FRotator& CameraRotation)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		ACharacter* Pawn = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), PawnAt, FRotator::ZeroRotator, Params);
		// Held in the air: the pawn's root stays where the cases expect it.
		Pawn->GetCharacterMovement()->GravityScale = 0.f;
		ACameraActor* Camera = World->SpawnActor<ACameraActor>(ACameraActor::StaticClass(), CameraAt, CameraRotation, Params);
		Controller->Possess(Pawn);
		Controller->PlayerCameraManager->SetViewTarget(Camera);
	}
}

// The table's corners and middle, volumes outside it, and no save game at all.
TEST_F(FControllerAudioTest, TheDynamicRangeFollowsPlaybackAndEnvironmentVolumes)
{
	UCorvainSaveGame* Save = SaveGame();
	ASSERT_NE(Save, nullptr);
	struct FCase
	{
		int32 Playback;
		int32 Environment;
		int32 Range;
	};
	const FCase Cases[] = {{0, 2, 4}, {2, 0, 0}, {0, 0, 2}, {1, 1, 2}, {2, 2, 2}, {1, 2, 3}, {0, 1, 1}, {3, 3, 2}, {-1, 1, 1}};
	for (const FCase& Case : Cases)
	{
		Save->PlaybackVolume = Case.Playback;
		Save->EnvironmentVolume = Case.Environment;
		EXPECT_EQ(Controller->CalculateAudioDynamicRange(Save), Case.Range) << Case.Playback << ", " << Case.Environment;
	}
	EXPECT_EQ(Controller->CalculateAudioDynamicRange(nullptr), 2);
}

// Each frame the listener moves the factor's share of the way from the camera to the pawn's root,
// faces as the camera does, and the device's listener (what sounds without a player of their own
// are placed by) takes the attenuation factor's share; the force flag pins both to the camera.
TEST_F(FControllerAudioTest, TheListenerFollowsTheCameraTowardsThePawnEachFrame)
{
	FListenerFactors Factors;
	const FVector Camera(0.f, 0.f, 200.f);
	const FRotator CameraRotation(0.f, 90.f, 0.f);
	ViewPawnThroughCamera(World, Controller, FVector(1000.f, 0.f, 200.f), Camera, CameraRotation);
	struct FCase
	{
		float Position;
		float Attenuation;
		bool bForceToCamera;
		float ListenerX;
		float DeviceX;
	};
	const FCase Cases[] = {{0.f, 0.f, false, 0.f, 0.f}, {1.f, 1.f, false, 1000.f, 1000.f}, {0.1f, 0.5f, false, 100.f, 500.f}, {1.f, 1.f, true, 0.f, 0.f}};
	for (const FCase& Case : Cases)
	{
		TweakableFloat(TEXT("corvain__audio__listener_pos_from_cam_to_plr")) = Case.Position;
		TweakableFloat(TEXT("corvain__audio__listener_falloff_pos_from_cam_to_plr")) = Case.Attenuation;
		Controller->bForceListenerToCamera = Case.bForceToCamera;
		FAkAudioDevice::Get()->GetZRNDevice()->ClearListenerPosition();
		Step();
		FVector Listener, Front, Right;
		Controller->GetAudioListenerPosition(Listener, Front, Right);
		EXPECT_TRUE(Listener.Equals(FVector(Case.ListenerX, 0.f, 200.f), 0.01f)) << Case.Position << ": " << *Listener.ToString();
		EXPECT_TRUE(Front.Equals(FVector(0.f, 1.f, 0.f), 1e-4f)) << *Front.ToString();
		FVector Device;
		ASSERT_TRUE(FAkAudioDevice::Get()->GetZRNDevice()->GetListenerPosition(Device));
		EXPECT_TRUE(Device.Equals(FVector(Case.DeviceX, 0.f, 200.f), 0.01f)) << Case.Attenuation << ": " << *Device.ToString();
	}
	// Without a pawn the listener stays where it was last placed and the device is left alone.
	Controller->UnPossess();
	FAkAudioDevice::Get()->GetZRNDevice()->ClearListenerPosition();
	Step();
	FVector Device;
	EXPECT_FALSE(FAkAudioDevice::Get()->GetZRNDevice()->GetListenerPosition(Device));
}

namespace
{
	class FControllerListenerNetTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override { InOptions.GameModeClass = AControllerTestGameMode::StaticClass(); }
	};
}

// On the host the remote player's controller places its own listener, but only the host's own
// controller moves the device's listener: the host hears from its player, not from the client's.
TEST_F(FControllerListenerNetTest, OnlyTheLocalControllerMovesTheDevicesListener)
{
	FListenerFactors Factors;
	ACorvainPlayerController* Remote = Cast<ACorvainPlayerController>(ServerSidePC());
	ACorvainPlayerController* Local = Cast<ACorvainPlayerController>(HostPC());
	ASSERT_NE(Remote, nullptr);
	ASSERT_NE(Local, nullptr);
	ViewPawnThroughCamera(ServerWorld, Remote, FVector(5000.f, 0.f, 0.f), FVector(5000.f, 0.f, 300.f), FRotator::ZeroRotator);
	ViewPawnThroughCamera(ServerWorld, Local, FVector(-1000.f, 0.f, 0.f), FVector(0.f, 0.f, 0.f), FRotator::ZeroRotator);
	FAkAudioDevice::Get()->GetZRNDevice()->ClearListenerPosition();

	Remote->SetAudioListenerTransform();
	EXPECT_TRUE(Remote->HasAudioListenerOverride());
	FVector Device;
	EXPECT_FALSE(FAkAudioDevice::Get()->GetZRNDevice()->GetListenerPosition(Device));

	Local->SetAudioListenerTransform();
	ASSERT_TRUE(FAkAudioDevice::Get()->GetZRNDevice()->GetListenerPosition(Device));
	EXPECT_TRUE(Device.Equals(FVector(-100.f, 0.f, 0.f), 0.01f)) << *Device.ToString();
}

namespace
{
	// The save game's audio settings applied again from scratch, the sound engine's record empty.
	class FControllerAudioSettingsTest : public FControllerAudioTest
	{
	protected:
		virtual void SetUp() override
		{
			FControllerAudioTest::SetUp();
			Save = SaveGame();
			ASSERT_NE(Save, nullptr);
			Save->AudioSettingEventNames.MonoMixEventName = {TEXT("Mono_Off"), TEXT("Mono_On")};
			Save->AudioSettingEventNames.MidnightModeEventNames = {TEXT("Midnight_Off"), TEXT("Midnight_On")};
			Save->AudioSettingEventNames.DynRangeEventNames = {TEXT("Range_0"), TEXT(""), TEXT("Range_2")};
			Save->SetAudioSettingsApplied(false);
			Forget();
		}

		void Forget()
		{
			FAkAudioDevice::Get()->ResetRecording();
			Controller->pAkComponent->ClearRecording();
		}

		// The events posted on the controller's sound component, space-separated.
		FString Posted() const
		{
			FString Out;
			const TRecordedCalls<FAkComponentCall>& Calls = Controller->pAkComponent->GetCalls();
			for (int32 Index = 0; Index < Calls.Num(); ++Index)
			{
				if (Calls[Index].Kind == EAkComponentCallKind::PostEvent)
				{
					Out += (Out.IsEmpty() ? TEXT("") : TEXT(" ")) + Calls[Index].Name;
				}
			}
			return Out;
		}

		float Parameter(const TCHAR* Name) const
		{
			const float* Value = FAkAudioDevice::Get()->FindGlobalRTPCValue(Name);
			return Value != nullptr ? *Value : -999.f;
		}


		UCorvainSaveGame* Save = nullptr;
	};
}

// The first application hands over every setting; a second with nothing changed hands over
// nothing, and a later one only what changed.
TEST_F(FControllerAudioSettingsTest, TheFirstCallAppliesEverySettingAndLaterOnesOnlyChanges)
{
	Save->VolumeMaster = 80.f;
	Save->VolumeHaptics = 20.f;
	Save->BassTuning = 5;
	Save->TrebleTuning = 0;
	Save->FocusDialogue = 2;
	Save->MonoMix = true;
	Save->DynamicRange = 2;
	Controller->UpdateAudioSaveGame(Save);
	const struct
	{
		const TCHAR* RTPC;
		float Value;
	} Expected[] = {
		{TEXT("Vol_MASTER"), 80.f},
		{TEXT("Vol_SFX"), 100.f},
		{TEXT("Vol_VO"), 100.f},
		{TEXT("Vol_Music"), 100.f},
		{TEXT("Vol_PartyChat"), 100.f},
		{TEXT("Vol_PadSpeaker"), 100.f},
		{TEXT("Vol_Haptics"), 20.f},
		{TEXT("Mastering_SpeakersTuning_Bass"), 2.f},
		{TEXT("Mastering_SpeakersTuning_Treble"), -3.f},
		{TEXT("Mastering_Focus_Dialogue"), 2.f},
		{TEXT("Mastering_Focus_PartyChat"), 0.f},
	};
	for (const auto& Row : Expected)
	{
		EXPECT_EQ(Parameter(Row.RTPC), Row.Value) << Row.RTPC;
	}
	EXPECT_EQ(FAkAudioDevice::Get()->GlobalRTPCValues.Num(), 11);
	EXPECT_EQ(Posted(), TEXT("Mono_On Midnight_Off Range_2"));
	EXPECT_TRUE(Save->AreAudioSettingsApplied());

	Forget();
	Controller->UpdateAudioSaveGame(Save);
	EXPECT_TRUE(FAkAudioDevice::Get()->GlobalRTPCValues.IsEmpty()) << "nothing changed";
	EXPECT_EQ(Posted(), TEXT(""));

	Save->VolumeMusic = 50.f;
	Save->MonoMix = false;
	Controller->UpdateAudioSaveGame(Save);
	EXPECT_EQ(FAkAudioDevice::Get()->GlobalRTPCValues.Num(), 1);
	EXPECT_EQ(Parameter(TEXT("Vol_Music")), 50.f);
	EXPECT_EQ(Posted(), TEXT("Mono_Off"));
}

// A list-driven setting posts its event only from inside its list and for a named entry; leaving
// midnight mode posts the dynamic range again.
TEST_F(FControllerAudioSettingsTest, SettingEventsNeedANamedEntryAndMidnightOffRepostsTheRange)
{
	Controller->UpdateAudioSaveGame(Save);
	Forget();
	struct FCase
	{
		bool bMidnight;
		int32 Range;
		const TCHAR* Posted;
	};
	const FCase Cases[] = {
		{false, 7, TEXT("")},
		{false, 1, TEXT("")},
		{false, -1, TEXT("")},
		{false, 0, TEXT("Range_0")},
		{true, 0, TEXT("Midnight_On")},
		{true, 2, TEXT("Range_2")},
		{false, 2, TEXT("Midnight_Off Range_2")},
	};
	for (const FCase& Case : Cases)
	{
		Save->MidnightMode = Case.bMidnight;
		Save->DynamicRange = Case.Range;
		Controller->UpdateAudioSaveGame(Save);
		EXPECT_EQ(Posted(), Case.Posted) << Case.bMidnight << " " << Case.Range;
		Forget();
	}
}

// The output's dynamic range: the volumes' range, at least 2 for TV speakers, a sound bar's
// nothing made 1; stored and applied. Nothing while midnight mode is on.
TEST_F(FControllerAudioSettingsTest, TheOutputChoiceAdjustsTheVolumesDynamicRange)
{
	struct FCase
	{
		EAudioOutputValues Output;
		int32 Playback;
		int32 Environment;
		int32 Stored;
	};
	const FCase Cases[] = {
		{EAudioOutputValues::TvSpeakers, 0, 1, 2},
		{EAudioOutputValues::TvSpeakers, 0, 2, 4},
		{EAudioOutputValues::SoundBar, 2, 0, 1},
		{EAudioOutputValues::SoundBar, 0, 1, 1},
		{EAudioOutputValues::Headphones_3D_OFF, 2, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		Save->PlaybackVolume = Case.Playback;
		Save->EnvironmentVolume = Case.Environment;
		Controller->OnAudioOutputChanged(static_cast<int32>(Case.Output));
		EXPECT_EQ(Save->DynamicRange, Case.Stored) << static_cast<int32>(Case.Output) << " " << Case.Playback << " " << Case.Environment;
		EXPECT_EQ(Save->GetAppliedAudioSettings().DynamicRange, Case.Stored) << "applied";
	}
	Save->MidnightMode = true;
	Save->PlaybackVolume = 0;
	Save->EnvironmentVolume = 2;
	Controller->OnAudioOutputChanged(static_cast<int32>(EAudioOutputValues::TvSpeakers));
	EXPECT_EQ(Save->DynamicRange, 0) << "midnight mode holds the range";
}
