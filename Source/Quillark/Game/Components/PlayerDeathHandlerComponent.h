#pragma once

#include "CoreMinimal.h"
#include "Game/Components/DeathHandlerComponent.h"
#include "PlayerDeathHandlerComponent.generated.h"

// The player's own end of a death that nothing else took: the character's death reaction, then
// its controller's.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UPlayerDeathHandlerComponent : public UDeathHandlerComponent
{
	GENERATED_BODY()

public:
	virtual bool HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent) override;
};
