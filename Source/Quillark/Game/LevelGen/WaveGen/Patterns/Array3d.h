#pragma once

#include "CoreMinimal.h"

#include <vector>

template <typename T>
struct Array3d;

/**
 * A view of a box of cells of an Array3d. Along each array axis it steps by +1 when begin < end,
 * else by -1, so swapping begin and end mirrors that axis; it visits its first axis
 * (axisOrder[0]) fastest, so swapping two axisOrder entries transposes it. size is per view axis,
 * begin and end (inclusive) per array axis.
 */
template <typename T>
struct Range
{
	int32 size[3] = {0, 0, 0};
	int32 begin[3] = {0, 0, 0};
	int32 end[3] = {-1, -1, -1};
	int32 axisOrder[3] = {0, 1, 2};
	Array3d<T>* array = nullptr;

	int32 count() const { return size[0] * size[1] * size[2]; }

	// The array cell the view's cell (u0, u1, u2) stands for.
	const T& at(int32 U0, int32 U1, int32 U2) const
	{
		int32 Cell[3] = {0, 0, 0};
		const int32 U[3] = {U0, U1, U2};
		for (int32 ViewAxis = 0; ViewAxis < 3; ++ViewAxis)
		{
			const int32 Axis = axisOrder[ViewAxis];
			Cell[Axis] = begin[Axis] + (begin[Axis] < end[Axis] ? U[ViewAxis] : -U[ViewAxis]);
		}
		return array->at(Cell[0], Cell[1], Cell[2]);
	}

	// Calls Visit with each cell in visiting order (first view axis fastest).
	template <typename FVisit>
	void forEach(FVisit&& Visit) const
	{
		for (int32 U2 = 0; U2 < size[2]; ++U2)
		{
			for (int32 U1 = 0; U1 < size[1]; ++U1)
			{
				for (int32 U0 = 0; U0 < size[0]; ++U0)
				{
					Visit(at(U0, U1, U2));
				}
			}
		}
	}
};

/**
 * A 3D array that is itself the full view of its cells; cell (x, y, z) is element
 * (z * size.y + y) * size.x + x. A copy is its own full view again.
 */
template <typename T>
struct Array3d : Range<T>
{
	std::vector<T> elements;

	Array3d() { this->array = this; }
	Array3d(int32 X, int32 Y, int32 Z, const T& Fill)
	{
		resetTo(X, Y, Z);
		elements.assign((size_t)X * Y * Z, Fill);
	}
	// The view's cells in its visiting order, as an array of the view's size.
	explicit Array3d(const Range<T>& View)
	{
		resetTo(View.size[0], View.size[1], View.size[2]);
		elements.reserve((size_t)View.count());
		View.forEach([this](const T& Value) { elements.push_back(Value); });
	}
	Array3d(const Array3d& Other) : Range<T>(Other), elements(Other.elements) { this->array = this; }
	Array3d(Array3d&& Other) noexcept : Range<T>(Other), elements(std::move(Other.elements)) { this->array = this; }
	Array3d& operator=(const Array3d& Other)
	{
		Range<T>::operator=(Other);
		elements = Other.elements;
		this->array = this;
		return *this;
	}
	Array3d& operator=(Array3d&& Other) noexcept
	{
		Range<T>::operator=(Other);
		elements = std::move(Other.elements);
		this->array = this;
		return *this;
	}

	T& at(int32 X, int32 Y, int32 Z) { return elements[((size_t)Z * this->size[1] + Y) * this->size[0] + X]; }
	const T& at(int32 X, int32 Y, int32 Z) const { return elements[((size_t)Z * this->size[1] + Y) * this->size[0] + X]; }

	// The box of Extent cells from Origin, unmirrored.
	Range<T> window(const FIntVector& Origin, const FIntVector& Extent) const
	{
		Range<T> View;
		const int32 O[3] = {Origin.X, Origin.Y, Origin.Z};
		const int32 E[3] = {Extent.X, Extent.Y, Extent.Z};
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			View.size[Axis] = E[Axis];
			View.begin[Axis] = O[Axis];
			View.end[Axis] = O[Axis] + E[Axis] - 1;
		}
		View.array = const_cast<Array3d*>(this);
		return View;
	}

private:
	void resetTo(int32 X, int32 Y, int32 Z)
	{
		const int32 S[3] = {X, Y, Z};
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			this->size[Axis] = S[Axis];
			this->begin[Axis] = 0;
			this->end[Axis] = S[Axis] - 1;
			this->axisOrder[Axis] = Axis;
		}
		this->array = this;
	}
};
