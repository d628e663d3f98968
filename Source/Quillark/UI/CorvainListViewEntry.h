#pragma once

#include "Blueprint/IUserObjectListEntry.h"
#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "CorvainListViewEntry.generated.h"

// The base of the game's list-view entries: a game widget that shows one item object of a list.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainListViewEntry : public UCorvainWidgetBase, public IUserObjectListEntry
{
	GENERATED_BODY()
};
