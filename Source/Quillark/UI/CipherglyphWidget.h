#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "CipherglyphWidget.generated.h"

// The cipherglyph screen's base; the screen is content.
UCLASS(Blueprintable)
class QUILLARK_API UCipherglyphWidget : public UZRNScreenWidget
{
	GENERATED_BODY()
};
