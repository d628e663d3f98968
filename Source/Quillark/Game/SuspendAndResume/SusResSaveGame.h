#pragma once

#include "CoreMinimal.h"
#include "Game/SuspendAndResume/SuspendAndResumeData.h"
#include "ZRNSaveGame.h"
#include "SusResSaveGame.generated.h"

class USusResSaveGame;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSusResSaveGameLoadedDelegate, USusResSaveGame*, SaveGame);

// The "susres" save part: the data of a suspended run.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API USusResSaveGame : public UZRNSaveGame
{
	GENERATED_BODY()

public:
	static USusResSaveGame* Get(const UObject* WorldContextObject);

	virtual void MarkAsDirty(ESavePriority Priority) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, SaveGame, meta = (EditConst))
	FSuspendAndResumeData SuspendAndResumeData;

	// Which resume point this payload is; the marker names the one it validates. Kept through a
	// reset, so a new point always takes a new number.
	UPROPERTY(SaveGame)
	int32 PayloadSequence = 0;

	UPROPERTY(BlueprintAssignable, Transient)
	FSusResSaveGameLoadedDelegate OnSaveGameModified;

	UPROPERTY(BlueprintAssignable, Transient)
	FSusResSaveGameLoadedDelegate OnSaveGameReset;

protected:
	virtual void ResetGameData_Implementation() override;
};
