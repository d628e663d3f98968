/*
 * Brings a suspended run back behind the Resume screen. Start checks the stored point, opens the
 * screen as not ready and sets a repeating timer; Update then steps from waiting for the player,
 * through the teleport, to waiting for the biome, and Finish lets the screen go. Step keeps each
 * stage from running twice. The screen calls need their order: the not-ready mark is ignored until
 * a screen is active.
 */
#include "Game/SuspendAndResume/ResumeRunDriver.h"

#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/SuspendAndResume/GameTransitionScreenTypes.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Quillark.h"
#include "TimerManager.h"

namespace
{
	constexpr float UpdateInterval = 0.05f;
}

// Returns null when there is nothing to resume or the stored point fails its check, in both cases
// before a screen is opened. The caller has to keep a reference to the result: neither its outer
// nor the weakly bound timer holds it against garbage collection.
UResumeRunDriver* UResumeRunDriver::Start(UWorld& World)
{
	USuspendAndResume* Service = USuspendAndResume::Get(&World);
	const USusResValidSaveGame* Marker = USusResValidSaveGame::Get(&World);
	if (Service == nullptr || Marker == nullptr || !Marker->bSuspendAndResumeDataValid)
	{
		UE_LOG(LogQuillark, Log, TEXT("SuspendAndResume: no resume point, a fresh run"));
		return nullptr;
	}
	if (!Service->ValidateResumePointIntegrity())
	{
		return nullptr;
	}
	Service->ResumeStarted();
	// The Resume screen covers the run until it is back as it was left; play waits for it.
	const USusResSaveGame* Payload = USusResSaveGame::Get(&World);
	UCorvainGameplayStatics::StartGameTransitionScreen(&World, EGameTransitionMode::Resume, Payload != nullptr ? Payload->SuspendAndResumeData.BiomeTransitionData.BiomeConfig : nullptr);
	// Holds the screen at Finished once its video ends, until Finish marks it ready.
	UCorvainGameplayStatics::SetGameTransitionScreenReady(&World, false);
	UBiomeManager* Biomes = UBiomeManager::Get(&World);
	// A shelter level places its generator, which takes the stored layout as it boots.
	if (Biomes != nullptr && Biomes->GetAndCacheBootMode() != EBootMode::Shelter && Biomes->GetBiomeTransitionManager() != nullptr)
	{
		Biomes->GetBiomeTransitionManager()->EnterBiomeFromBiomeTransitionSaveData_Async(&World);
	}
	UResumeRunDriver* Driver = NewObject<UResumeRunDriver>(Service);
	Driver->World = &World;
	World.GetTimerManager().SetTimer(Driver->UpdateTimer, FTimerDelegate::CreateWeakLambda(Driver, [Driver] { Driver->Update(); }), UpdateInterval, true);
	return Driver;
}

void UResumeRunDriver::Update()
{
	UWorld* Current = World.Get();
	USuspendAndResume* Service = USuspendAndResume::Get(Current);
	if (Current == nullptr || Service == nullptr)
	{
		return;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(Current);
	APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(Current, 0);
	if (Step == EStep::WaitingForPlayer && Biomes != nullptr && Biomes->GetCurrentBiomeState() == EBiomeState::Running && IsValid(Player))
	{
		// Set before the teleport is requested, because OnTeleported only accepts a callback in
		// this step.
		Step = EStep::Teleporting;
		Service->LoadPlayerSuspendData();
		Service->LoadWorldSuspendData();
		FLatentActionInfo LatentInfo;
		LatentInfo.CallbackTarget = this;
		// The latent action finds the callback by this name, so it has to match the method's.
		LatentInfo.ExecutionFunction = FName(TEXT("OnTeleported"));
		LatentInfo.UUID = static_cast<int32>(GetUniqueID());
		LatentInfo.Linkage = 0;
		Service->TeleportPlayerToSuspendLocation(LatentInfo);
	}
	else if (Step == EStep::WaitingForBiome)
	{
		// The biome's readiness is waited for only so long: a resume never hangs on it.
		const float Cutoff = LevelRuntimeConsoleVariables::CVarBiomeWaitCutoff.GetValueOnGameThread();
		// Measured in world time from the teleport's end and checked at each poll, so the wait can
		// overrun the cutoff by about one interval; a cutoff of 0 ends it at the first poll.
		if (Service->IsBiomeReady() || Current->GetTimeSeconds() - BiomeWaitStart >= Cutoff)
		{
			Finish();
		}
	}
}

void UResumeRunDriver::OnTeleported()
{
	if (Step == EStep::Teleporting)
	{
		Step = EStep::WaitingForBiome;
		BiomeWaitStart = World.IsValid() ? World->GetTimeSeconds() : 0.f;
	}
}

// Update has checked the world and the service before the call. The timer is cleared early so that
// no further poll comes, and the ready mark, set after ResumeCompleted, releases the screen.
void UResumeRunDriver::Finish()
{
	UWorld* Current = World.Get();
	USuspendAndResume* Service = USuspendAndResume::Get(Current);
	Step = EStep::Finished;
	Current->GetTimerManager().ClearTimer(UpdateTimer);
	Service->ResumeCompleted();
	UCorvainGameplayStatics::SetGameTransitionScreenReady(Current, true);
	const USusResSaveGame* Payload = USusResSaveGame::Get(Current);
	const USusResValidSaveGame* Marker = USusResValidSaveGame::Get(Current);
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(Current, 0);
	const FVector Location = IsValid(Player) ? Player->GetActorLocation() : FVector::ZeroVector;
	const FBiomeTransitionData& Transition = Payload->SuspendAndResumeData.BiomeTransitionData;
	UE_LOG(LogQuillark, Log, TEXT("SuspendAndResume: resume completed: point %d, layout %s, seed %d, player at (%.0f, %.0f, %.0f), failure count %d"),
		Payload->PayloadSequence, Transition.LayoutPath.IsEmpty() ? TEXT("live") : *Transition.LayoutPath, Transition.LayoutSeed, Location.X, Location.Y, Location.Z,
		Marker != nullptr ? Marker->ResumeFailureCount : -1);
}
