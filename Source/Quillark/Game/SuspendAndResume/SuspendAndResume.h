#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/LatentActionManager.h"
#include "Game/SuspendAndResume/ResumePointCreationResult.h"
#include "SuspendAndResume.generated.h"

struct FPlayerStateSaveData;

// Resume points and suspend data of a run; a default subobject of the game instance.
UCLASS()
class QUILLARK_API USuspendAndResume : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's suspend-and-resume service, or null.
	static USuspendAndResume* Get(const UObject* WorldContextObject);

	// Whether the save writer must hold the main and "susres" parts back for now.
	virtual bool ShouldPostponeSaving() const { return false; }
	// Whether a resume point is to be made before those parts are written.
	virtual bool ShouldCreateResumePointDuringSaving() const { return false; }
	virtual FResumePointCreationResult CreateResumePoint();
	// What would keep a resume point from being made now.
	virtual FResumePointCreationResult CanResumePointBeCreated() { return FResumePointCreationResult(); }
	// Apply the suspended run's player and world data; the suspend system fills them in.
	virtual void LoadPlayerSuspendData() {}
	virtual void LoadWorldSuspendData() {}
	// Latent: moves the player to the saved location; the suspend system registers the action.
	virtual void TeleportPlayerToSuspendLocation(const FLatentActionInfo& LatentInfo) {}

	// Forgets the suspended run: the "susres" and "susresvalid" parts reset their data (and
	// raise their reset events), so nothing is offered for resuming any more.
	void ClearSuspendData();

	// A resume of a restore point runs from ResumeStarted until ResumeCompleted; meanwhile the
	// game state's resume flag keeps the gameplay span from restarting.
	void ResumeStarted(const UObject* WorldContextObject);
	void ResumeCompleted(const UObject* WorldContextObject);
	static bool IsResumingRestorePoint(const UObject* WorldContextObject);
	// Suspend data is being written: room captures then include actors kept for resume points only.
	static bool IsSavingSuspendData(const UObject* WorldContextObject);
	void SetSavingSuspendData(bool bSaving) { bSavingSuspendData = bSaving; }
	// The suspend data is marked valid and was written in this version of its layout.
	bool IsSuspendDataUsable() const;
	// The live local player character writes or reads its part of the suspend data; nothing
	// without one.
	void HandlePlayerDataSave(const UObject* WorldContextObject, FPlayerStateSaveData& Data);
	void HandlePlayerDataLoad(const UObject* WorldContextObject, FPlayerStateSaveData& Data);
	// Keeps the progress manager's part of the suspend data.
	void HandleProgressionManagerSave(const UObject* WorldContextObject);

private:
	bool bResumingRestorePoint = false;
	bool bSavingSuspendData = false;
};
