/*
 * Builds the view-projection matrix for row vectors: move the origin to zero, rotate, then
 * project.
 */
#include "SceneView.h"

#include "Math/TranslationMatrix.h"

FMatrix FSceneViewProjectionData::ComputeViewProjectionMatrix() const
{
	return FTranslationMatrix(-ViewOrigin) * ViewRotationMatrix * ProjectionMatrix;
}
