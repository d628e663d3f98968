#pragma once

#include "CoreMinimal.h"
#include "ZRNSaveGame.h"
#include "SusResValidSaveGame.generated.h"

class USusResValidSaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSusResValidSaveGameLoadedDelegate, USusResValidSaveGame*, SaveGame);

// The "susresvalid" save part: whether the suspend data may be resumed.
UCLASS(BlueprintType, Blueprintable, Config = Game)
class QUILLARK_API USusResValidSaveGame : public UZRNSaveGame
{
	GENERATED_BODY()

public:
	static USusResValidSaveGame* Get(const UObject* WorldContextObject);

	virtual void MarkAsDirty(ESavePriority Priority) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, meta = (EditConst))
	bool bSuspendAndResumeDataValid = false;

	// Resumes started and not completed since the point was made.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, meta = (EditConst))
	int32 ResumeFailureCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, meta = (EditConst))
	int32 SusResSaveVersion = 0;

	// The payload this marker validates (its PayloadSequence): a marker never vouches for a
	// payload other than the one written with it.
	UPROPERTY(SaveGame)
	int32 PayloadSequence = 0;

	UPROPERTY(Config, BlueprintReadOnly)
	int32 CurrentSusResSaveVersion = 0;

	UPROPERTY(BlueprintAssignable, Transient)
	FSusResValidSaveGameLoadedDelegate OnSaveGameModified;

	UPROPERTY(BlueprintAssignable, Transient)
	FSusResValidSaveGameLoadedDelegate OnSaveGameReset;

protected:
	virtual void ResetGameData_Implementation() override;
};
