// Console commands of suspend and resume and of the application's state.
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Debug/BiomeBootWait.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "HAL/IConsoleManager.h"
#include "Misc/CoreDelegates.h"

DEFINE_LOG_CATEGORY_STATIC(SuspendResume, Log, All);

namespace
{
	// "Quillark.SusRes.Create": once the biome has booted, makes a resume point now (or says why
	// not) and asks for it to be written at once.
	void CreatePoint(UWorld& World)
	{
		USuspendAndResume* Service = USuspendAndResume::Get(&World);
		if (Service == nullptr)
		{
			UE_LOG(SuspendResume, Warning, TEXT("Quillark.SusRes.Create: no suspend-and-resume service"));
			return;
		}
		const FResumePointCreationResult Result = Service->CreateResumePoint();
		if (!Result.bSuccess)
		{
			UE_LOG(SuspendResume, Log, TEXT("No resume point: %s"), *FString::Join(Result.FailureReasons, TEXT(", ")));
			return;
		}
		// The main save goes with it: the save writer keeps the two in step.
		if (UCorvainSaveGame* Save = UCorvainGameInstance::Get(&World) ? UCorvainGameInstance::Get(&World)->SaveGame : nullptr)
		{
			Save->MarkAsDirty(ESavePriority::Immediate);
		}
	}

	// "Quillark.SusRes.Status": the marker and the payload in memory.
	void PrintStatus(UWorld& World)
	{
		const USusResValidSaveGame* Marker = USusResValidSaveGame::Get(&World);
		const USusResSaveGame* Payload = USusResSaveGame::Get(&World);
		if (Marker == nullptr || Payload == nullptr)
		{
			UE_LOG(SuspendResume, Warning, TEXT("Quillark.SusRes.Status: no suspend data"));
			return;
		}
		UE_LOG(SuspendResume, Log, TEXT("Status: valid %d, failure count %d, version %d of %d, point %d, stamp %s, %s"), Marker->bSuspendAndResumeDataValid ? 1 : 0,
			Marker->ResumeFailureCount, Marker->SusResSaveVersion, Marker->CurrentSusResSaveVersion, Marker->PayloadSequence,
			*Payload->SuspendAndResumeData.ResumePointCreationTime.ToString(), *USuspendAndResume::DescribePayload(*Payload));
	}

	// "Quillark.Rooms.Hash": the check value of the active biome's records as a resume point would store them now.
	void PrintRoomsHash(UWorld& World)
	{
		UMasterOverseer* Overseer = UMasterOverseer::Get(&World);
		if (Overseer == nullptr)
		{
			UE_LOG(SuspendResume, Warning, TEXT("Quillark.Rooms.Hash: no master overseer in this world"));
			return;
		}
		TArray<FBiomeData> Records;
		TArray<FTransform> Exclusions;
		Overseer->SavePersistenceDataToSaveGame(Records, Exclusions);
		UE_LOG(SuspendResume, Log, TEXT("Rooms hash %08x of %d records"), UMasterOverseer::HashBiomeRecords(Records),
			Records.Num() > 0 ? Records[0].RoomPersistenceDatas.Num() : 0);
	}

	void RunOnceBooted(UWorld* World, void (*Step)(UWorld&))
	{
		if (World != nullptr)
		{
			BiomeBootWait::RunOnceBooted(*World, Step);
		}
	}

	FAutoConsoleCommandWithWorldAndArgs CreateCommand(TEXT("Quillark.SusRes.Create"), TEXT("Makes a resume point of the run and writes it"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>&, UWorld* World) { RunOnceBooted(World, &CreatePoint); }), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs StatusCommand(TEXT("Quillark.SusRes.Status"), TEXT("Prints the resume point held in memory"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>&, UWorld* World) { RunOnceBooted(World, &PrintStatus); }), ECVF_Default);
	FAutoConsoleCommandWithWorldAndArgs RoomsHashCommand(TEXT("Quillark.Rooms.Hash"), TEXT("Prints one check value of the active biome's room records"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([](const TArray<FString>&, UWorld* World) { RunOnceBooted(World, &PrintRoomsHash); }), ECVF_Default);

	// The application's own events, as the platform raises them when the game leaves or returns.
	FAutoConsoleCommand BackgroundCommand(TEXT("Quillark.App.Background"), TEXT("Raises the application's will-enter-background event"),
		FConsoleCommandDelegate::CreateLambda([] { FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Broadcast(); }), ECVF_Default);
	FAutoConsoleCommand ForegroundCommand(TEXT("Quillark.App.Foreground"), TEXT("Raises the application's has-entered-foreground event"),
		FConsoleCommandDelegate::CreateLambda([] { FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Broadcast(); }), ECVF_Default);
	FAutoConsoleCommand DeactivateCommand(TEXT("Quillark.App.Deactivate"), TEXT("Raises the application's will-deactivate event"),
		FConsoleCommandDelegate::CreateLambda([] { FCoreDelegates::ApplicationWillDeactivateDelegate.Broadcast(); }), ECVF_Default);
	FAutoConsoleCommand ReactivateCommand(TEXT("Quillark.App.Reactivate"), TEXT("Raises the application's has-reactivated event"),
		FConsoleCommandDelegate::CreateLambda([] { FCoreDelegates::ApplicationHasReactivatedDelegate.Broadcast(); }), ECVF_Default);
}
