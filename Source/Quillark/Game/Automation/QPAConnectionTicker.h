#pragma once

#include "CoreMinimal.h"
#include "Tickable.h"

class QPAConnectionManager;

// Ticks the connection manager every frame, paused or not, in the editor too.
class QUILLARK_API QPAConnectionTicker final : public FTickableGameObject
{
public:
	explicit QPAConnectionTicker(QPAConnectionManager* InManager)
		: Manager(InManager)
	{
	}

	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override { return TStatId(); }
	virtual bool IsTickable() const override { return true; }
	virtual bool IsTickableWhenPaused() const override { return true; }
	virtual bool IsTickableInEditor() const override { return true; }

private:
	QPAConnectionManager* Manager;
};
