#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "DEPRECATED_CorvainMenuWidget.generated.h"

// The old menu base that older content still derives from: its moves and choice are content's.
UCLASS(Deprecated, NotPlaceable, Blueprintable)
class QUILLARK_API UDEPRECATED_CorvainMenuWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Menu")
	void InputMoveUp();
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Menu")
	void InputMoveDown();
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Menu")
	void InputMoveLeft();
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Menu")
	void InputMoveRight();
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "Menu")
	void InputSelect();
};
