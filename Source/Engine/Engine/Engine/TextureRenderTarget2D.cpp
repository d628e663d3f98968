/*
 * Keeps a pixel buffer in step with the target's size and puts off drawing until ReadPixels is
 * called. The pending draw and its prerequisites are shared between threads under PendingDrawLock.
 */
#include "Engine/TextureRenderTarget2D.h"

#include "RenderingThread.h"

namespace
{
	constexpr uint32 MaxRenderTargetSize = 16384;
}

void UTextureRenderTarget2D::InitAutoFormat(uint32 InSizeX, uint32 InSizeY)
{
	if (InSizeX == 0 || InSizeY == 0 || InSizeX > MaxRenderTargetSize || InSizeY > MaxRenderTargetSize)
	{
		SizeX = 0;
		SizeY = 0;
		Pixels.Reset();
		return;
	}
	SizeX = static_cast<int32>(InSizeX);
	SizeY = static_cast<int32>(InSizeY);
	UpdateResourceImmediate(true);
}

void UTextureRenderTarget2D::UpdateResourceImmediate(bool bClearRenderTarget)
{
	const int32 Count = SizeX * SizeY;
	// Without a clear, pixels survive only while their count fits: going from 4 x 2 to 2 x 4 keeps
	// all 8.
	if (bClearRenderTarget || Pixels.Num() != Count)
	{
		Pixels.Init(ClearColor.ToFColor(true), Count);
	}
	++ResourceUpdates;
}

void UTextureRenderTarget2D::UpdateResource()
{
	UpdateResourceImmediate(false);
}

void UTextureRenderTarget2D::SetPendingDraw(TUniqueFunction<void(UTextureRenderTarget2D&)> Draw)
{
	PendingDrawLock.Lock();
	PendingDraw = MoveTemp(Draw);
	PendingDrawLock.Unlock();
}

bool UTextureRenderTarget2D::HasPendingDraw() const
{
	PendingDrawLock.Lock();
	const bool bPending = static_cast<bool>(PendingDraw);
	PendingDrawLock.Unlock();
	return bPending;
}

void UTextureRenderTarget2D::AddDrawPrerequisite(const FGraphEventRef& Work)
{
	if (!Work.IsValid() || Work->IsComplete())
	{
		return;
	}
	PendingDrawLock.Lock();
	// Finished work is dropped on each add, so the list does not grow while nobody reads.
	DrawPrerequisites.RemoveAll([](const FGraphEventRef& Event) { return Event->IsComplete(); });
	DrawPrerequisites.Add(Work);
	PendingDrawLock.Unlock();
}

const TArray<FColor>& UTextureRenderTarget2D::ReadPixels()
{
	PendingDrawLock.Lock();
	// The list is taken under the lock but waited for outside it, since the awaited work may need
	// the same lock to call SetPendingDraw.
	FGraphEventArray Work = MoveTemp(DrawPrerequisites);
	DrawPrerequisites.Reset();
	PendingDrawLock.Unlock();
	for (const FGraphEventRef& Event : Work)
	{
		Event->Wait();
	}
	FlushRenderingCommands();
	PendingDrawLock.Lock();
	// Taken only after the waits, so a draw they handed in is included; emptying the slot makes it
	// run once.
	TUniqueFunction<void(UTextureRenderTarget2D&)> Draw = MoveTemp(PendingDraw);
	PendingDraw = nullptr;
	PendingDrawLock.Unlock();
	if (Draw)
	{
		Draw(*this);
	}
	return Pixels;
}
