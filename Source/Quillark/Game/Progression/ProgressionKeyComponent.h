#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "ProgressionKeyComponent.generated.h"

class UCorvainSaveGame;

// A progression key: while active, the persistent gameplay flag it stands for is set (on both
// peers); deactivating it clears the flag in this machine's save game only. It starts active when
// its flag is already set, and a cleared flag deactivates it; a flag set by someone else does not
// activate it.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProgressionKeyComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UProgressionKeyComponent();

	virtual void BeginPlay() override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progression")
	FName PersistentFlag;

private:
	UFUNCTION()
	void HandleFlagChanged(UCorvainSaveGame* SaveGame, FName Flag);
};
