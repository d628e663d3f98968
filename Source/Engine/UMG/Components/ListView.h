#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "ListView.generated.h"

class UUserWidget;

/**
 * A vertical list of item objects, each shown by an entry widget of EntryWidgetClass (which
 * implements IUserObjectListEntry). Entries are made as the list grows and reused as the items
 * change; an entry beyond the items is kept, hidden, for later.
 */
UCLASS()
class UMG_API UListView : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ListEntries")
	TSubclassOf<UUserWidget> EntryWidgetClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ListEntries")
	float EntrySpacing = 0.f;

	UFUNCTION(BlueprintCallable, Category = "ListView")
	void AddItem(UObject* Item);
	UFUNCTION(BlueprintCallable, Category = "ListView")
	void RemoveItem(UObject* Item);
	UFUNCTION(BlueprintCallable, Category = "ListView")
	void SetListItems(const TArray<UObject*>& InListItems);
	UFUNCTION(BlueprintCallable, Category = "ListView")
	void ClearListItems();
	UFUNCTION(BlueprintCallable, Category = "ListView")
	const TArray<UObject*>& GetListItems() const { return ListItems; }
	UFUNCTION(BlueprintCallable, Category = "ListView")
	int32 GetNumItems() const { return ListItems.Num(); }
	UFUNCTION(BlueprintCallable, Category = "ListView")
	UObject* GetItemAt(int32 Index) const { return ListItems.IsValidIndex(Index) ? ListItems[Index] : nullptr; }
	UFUNCTION(BlueprintCallable, Category = "ListView")
	int32 GetIndexForItem(const UObject* Item) const { return ListItems.IndexOfByKey(Item); }
	// The entries showing items, in item order.
	UFUNCTION(BlueprintCallable, Category = "ListView")
	TArray<UUserWidget*> GetDisplayedEntryWidgets() const;
	UUserWidget* GetEntryWidgetFromItem(const UObject* Item) const;

	virtual FVector2D LayoutDesiredSize(float LayoutScale) const override;
	virtual void LayoutChildrenDesiredSize(float LayoutScale) override;
	virtual void LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit) override;
	virtual void TickChildren(double CurrentTime, float DeltaTime) override;
	virtual void PaintChildren(FSlateWindowElementList& OutDrawElements, float Opacity) const override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual void SynchronizeProperties() override;

private:
	// Entries for every item, each told its item; spare ones released.
	void RefreshEntries();

	UPROPERTY(Transient)
	TArray<UObject*> ListItems;

	UPROPERTY(Transient)
	TArray<UUserWidget*> Entries;
};
