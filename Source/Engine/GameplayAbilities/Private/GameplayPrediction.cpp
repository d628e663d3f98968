#include "GameplayPrediction.h"

#include "AbilitySystemComponent.h"

FPredictionKey FPredictionKey::CreateNewPredictionKey(const UAbilitySystemComponent* OwningComponent)
{
	// Keys only need to differ among the actions in flight; skip 0 and negatives on wrap.
	static int16 LastKey = 0;
	LastKey = LastKey >= MAX_int16 ? 1 : int16(LastKey + 1);
	FPredictionKey Key;
	Key.Current = LastKey;
	return Key;
}

FScopedPredictionWindow::FScopedPredictionWindow(UAbilitySystemComponent* InComponent, bool bCanGenerateNewKey)
	: Component(InComponent)
{
	if (Component == nullptr || !bCanGenerateNewKey || Component->IsOwnerActorAuthoritative())
	{
		return;
	}
	Restore = Component->ScopedPredictionKey;
	Component->ScopedPredictionKey = FPredictionKey::CreateNewPredictionKey(Component);
	bSetKey = true;
}

FScopedPredictionWindow::FScopedPredictionWindow(UAbilitySystemComponent* InComponent, FPredictionKey InPredictionKey, bool bInSetReplicatedPredictionKey)
	: Component(InComponent)
{
	if (Component == nullptr || !Component->IsOwnerActorAuthoritative())
	{
		return;
	}
	Restore = Component->ScopedPredictionKey;
	Component->ScopedPredictionKey = InPredictionKey;
	bSetKey = true;
}

FScopedPredictionWindow::~FScopedPredictionWindow()
{
	if (bSetKey && Component != nullptr)
	{
		Component->ScopedPredictionKey = Restore;
	}
}
