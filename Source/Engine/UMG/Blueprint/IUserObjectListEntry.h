#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "IUserObjectListEntry.generated.h"

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class UMG_API UUserObjectListEntry : public UInterface
{
	GENERATED_BODY()
};

// An entry widget of a list view that shows one item object.
class UMG_API IUserObjectListEntry
{
	GENERATED_BODY()

public:
	// The item the entry shows now (entries are reused for other items).
	UObject* GetListItem() const { return ListItem.Get(); }
	void SetListItemObject(UObject* InObject);

protected:
	virtual void NativeOnListItemObjectSet(UObject* ListItemObject) {}

private:
	TWeakObjectPtr<UObject> ListItem;
};
