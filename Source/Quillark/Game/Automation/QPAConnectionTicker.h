#pragma once

#include "CoreMinimal.h"
#include "Tickable.h"

class QPAConnectionManager;

// Ticks the connection manager every frame, paused or not, in the editor too, with the seconds
// the wall clock moved since the last tick rather than the frame's game time: a tool waits on its
// own clock, and a host whose frames fall behind it (a loaded machine) or run ahead of it (fixed
// steps as fast as they go) keeps the second-long waits a second long.
class QUILLARK_API QPAConnectionTicker final : public FTickableGameObject
{
public:
	explicit QPAConnectionTicker(QPAConnectionManager* InManager);

	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override { return TStatId(); }
	virtual bool IsTickable() const override { return true; }
	virtual bool IsTickableWhenPaused() const override { return true; }
	virtual bool IsTickableInEditor() const override { return true; }

private:
	QPAConnectionManager* Manager;
	double LastTickSeconds = 0.0;
};
