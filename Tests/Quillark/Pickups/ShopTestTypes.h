#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Game/LevelObjects/ShopBox.h"
#include "ShopTestTypes.generated.h"

// A shop box whose trigger the player beside it is in, counting its availability changes.
UCLASS()
class AShopTestBox : public AShopBox
{
	GENERATED_BODY()

public:
	AShopTestBox()
	{
		Trigger->InitSphereRadius(200.f);
		Trigger->SetCollisionProfileName(TEXT("DynamicPlayerTrigger"), false);
	}

	// The last availability content heard of: 1 available, -1 not, 0 none yet.
	int32 Heard = 0;
};

// The same box with the unique-types setting its class defaults give.
UCLASS()
class AShopTestUniqueBox : public AShopTestBox
{
	GENERATED_BODY()

public:
	AShopTestUniqueBox() { bUniqueItemTypesOnly = true; }
};
