#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"

class UWidget;

namespace UE::UMG::Private
{
	/**
	 * A snapshot of a panel's children for one walk (ticks run content code that may add, remove
	 * or destroy widgets). Snapshots of nested walks stack in one array kept from frame to frame,
	 * so a walk allocates nothing once the deepest tree has been walked.
	 */
	class FWidgetWalkScratch
	{
	public:
		explicit FWidgetWalkScratch(const TArray<UPanelSlot*>& Slots)
			: First(Storage().Num())
		{
			for (const UPanelSlot* PanelSlot : Slots)
			{
				Storage().Add(PanelSlot != nullptr ? PanelSlot->Content : nullptr);
			}
			Last = Storage().Num();
		}
		explicit FWidgetWalkScratch(UWidget* Single)
			: First(Storage().Num())
		{
			Storage().Add(Single);
			Last = Storage().Num();
		}
		~FWidgetWalkScratch() { Storage().SetNum(First, false); }
		FWidgetWalkScratch(const FWidgetWalkScratch&) = delete;
		FWidgetWalkScratch& operator=(const FWidgetWalkScratch&) = delete;

		int32 Begin() const { return First; }
		int32 End() const { return Last; }
		// By index: nested walks may grow (and move) the storage.
		UWidget* At(int32 Index) const { return Storage()[Index]; }

	private:
		static TArray<UWidget*>& Storage()
		{
			static TArray<UWidget*> Widgets;
			return Widgets;
		}

		int32 First = 0;
		int32 Last = 0;
	};
}
