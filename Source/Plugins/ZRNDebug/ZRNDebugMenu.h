#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class UFunction;
class UObject;

/**
 * The debug menu's ImGui side: objects register a reflected function without parameters
 * (a generator's DoDebugImgui, a manager's DoImgui) and the menu calls it by name inside every
 * ImGui frame, each in a window of its own titled by the object's name. An entry goes when its
 * object is gone or unregisters. The ImGui host's frames drive it (FImGuiHost::OnDraw); with
 * the host off nothing here runs. Each call must leave ImGui's stacks balanced: one that does
 * not is logged, counted by the host and undone.
 * Game thread only.
 */
class ZRNDEBUG_API FZRNDebugMenu
{
public:
	// The process's menu, listening to the ImGui host's frames; made on first use, gone with its library.
	static FZRNDebugMenu& Get();

	FZRNDebugMenu();
	~FZRNDebugMenu();
	FZRNDebugMenu(const FZRNDebugMenu&) = delete;
	FZRNDebugMenu& operator=(const FZRNDebugMenu&) = delete;

	// Adds or keeps Object's entry; false (nothing added) for no object or when it has no
	// reflected function of that name without parameters.
	bool RegisterImguiFunction(UObject* Object, FName FunctionName);
	// Adds or replaces Object's native drawing, run in its window while the object lives; false
	// (nothing added) for no object or no drawing.
	bool RegisterImguiDraw(UObject* Object, TFunction<void()> Draw);
	void UnregisterImgui(const UObject* Object);
	bool IsRegistered(const UObject* Object) const;
	int32 Num() const { return Entries.Num(); }

	// Calls every live entry in its window, in registration order; drops gone ones. Inside an
	// open ImGui frame only.
	void DrawImgui();

private:
	struct FEntry
	{
		TWeakObjectPtr<UObject> Object;
		FName FunctionName;
		// Set for a native drawing (then FunctionName is none); shared, as a call may replace it.
		TSharedPtr<TFunction<void()>> Draw;
	};
	void DrawEntry(UObject* Object, UFunction* Function);
	void DrawInWindow(UObject* Object, const FString& What, TFunctionRef<void()> Draw);

	TArray<FEntry> Entries;
	FDelegateHandle DrawHandle;
};
