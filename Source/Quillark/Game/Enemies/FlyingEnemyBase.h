#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyBase.h"
#include "FlyingEnemyBase.generated.h"

class UCorvainFlyingMovementComponent;

// The base of flying enemies: the enemy on the flying movement, flying from the start.
UCLASS(Blueprintable)
class QUILLARK_API AFlyingEnemyBase : public AEnemyBase
{
	GENERATED_BODY()

public:
	AFlyingEnemyBase();
	explicit AFlyingEnemyBase(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Movement")
	UCorvainFlyingMovementComponent* FlyingMovementComponent = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Movement")
	bool bFlying = true;
};
