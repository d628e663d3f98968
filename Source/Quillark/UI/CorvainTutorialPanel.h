#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "CorvainTutorialPanel.generated.h"

// A tutorial shown as a screen; menus may still open over it.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCorvainTutorialPanel : public UZRNScreenWidget
{
	GENERATED_BODY()
};
