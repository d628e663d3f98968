#pragma once

#include "CoreMinimal.h"
#include "ZRNSaveGame.h"
#include "SusResValidSaveGame.generated.h"

class USusResValidSaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSusResValidSaveGameDelegate, USusResValidSaveGame*, SaveGame);

// The "susresvalid" save part: whether the suspend data may be resumed.
UCLASS(BlueprintType, Blueprintable, Config = Game)
class QUILLARK_API USusResValidSaveGame : public UZRNSaveGame
{
	GENERATED_BODY()

public:
	static USusResValidSaveGame* Get(const UObject* WorldContextObject);

	virtual void MarkAsDirty(ESavePriority Priority) override;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	bool bSuspendAndResumeDataValid = false;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	int32 ResumeFailureCount = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	int32 SusResSaveVersion = 0;

	UPROPERTY(Config, BlueprintReadOnly)
	int32 CurrentSusResSaveVersion = 0;

	UPROPERTY(BlueprintAssignable)
	FSusResValidSaveGameDelegate OnSaveGameModified;

	UPROPERTY(BlueprintAssignable)
	FSusResValidSaveGameDelegate OnSaveGameReset;

protected:
	virtual void ResetGameData_Implementation() override;
};
