#pragma once

#include "CoreMinimal.h"
#include "NavAreas/NavArea.h"
#include "NavigationTestAreas.generated.h"

// An area whose flags (1 | 2) are settled by its init hook: before it, nothing could walk it.
UCLASS()
class UNavigationTestArea_Jump : public UNavArea
{
	GENERATED_BODY()

public:
	UNavigationTestArea_Jump();
	explicit UNavigationTestArea_Jump(const FObjectInitializer& ObjectInitializer);

	virtual void InitializeArea() override;
};
