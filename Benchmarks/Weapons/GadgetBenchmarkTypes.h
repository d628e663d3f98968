#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/PylonLauncherComponent.h"
#include "GadgetBenchmarkTypes.generated.h"

// A pylon launcher whose per-frame step the benchmark calls.
UCLASS()
class UBenchPylonLauncher : public UPylonLauncherComponent
{
	GENERATED_BODY()

public:
	using UPylonLauncherComponent::MarkConnectionsDirty;
	using UPylonLauncherComponent::UpdateConnections;
};
