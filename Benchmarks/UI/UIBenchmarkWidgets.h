#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "UIBenchmarkWidgets.generated.h"

// The HUD of the UI benchmarks: a user widget whose tree the benchmark builds.
UCLASS()
class UUIBenchmarkHud : public UUserWidget
{
	GENERATED_BODY()
};
