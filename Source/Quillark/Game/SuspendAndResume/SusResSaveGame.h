#pragma once

#include "CoreMinimal.h"
#include "Game/SuspendAndResume/SuspendAndResumeData.h"
#include "ZRNSaveGame.h"
#include "SusResSaveGame.generated.h"

class USusResSaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSusResSaveGameDelegate, USusResSaveGame*, SaveGame);

// The "susres" save part: the data of a suspended run.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API USusResSaveGame : public UZRNSaveGame
{
	GENERATED_BODY()

public:
	static USusResSaveGame* Get(const UObject* WorldContextObject);

	virtual void MarkAsDirty(ESavePriority Priority) override;

	UPROPERTY(BlueprintReadOnly, SaveGame)
	FSuspendAndResumeData SuspendAndResumeData;

	UPROPERTY(BlueprintAssignable)
	FSusResSaveGameDelegate OnSaveGameModified;

	UPROPERTY(BlueprintAssignable)
	FSusResSaveGameDelegate OnSaveGameReset;

protected:
	virtual void ResetGameData_Implementation() override;
};
