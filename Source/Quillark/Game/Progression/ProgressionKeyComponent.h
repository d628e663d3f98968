#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ProgressionKeyComponent.generated.h"

// A progression key: while active, the persistent gameplay flag it stands for is set (on both
// peers); deactivating it clears the flag in this machine's save game only.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProgressionKeyComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Progression")
	FName PersistentFlag;
};
