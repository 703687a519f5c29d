#pragma once
// Bar spacing of openwork leaves (identical vertical bars at equal gaps) and the rise of an arched
// top. Pure numeric operations, in the precision each one states; they keep no state, check no
// argument (a gap equal to minus the bar width divides by zero and the infinity or not-a-number
// comes back as it is), and log their intermediate values at info level. Lengths are in the
// caller's unit; the rounding to 2 and to 1 decimals is in that unit.
//
// As a scene component it does nothing; it offers the operations to whatever starts them.
#include "platform/core/Component.h"
#include "product/OpenworkParameters.h"

namespace Configurator {

class Rules : public Engine::ComponentOf<Rules> {
public:
    // Round((visuelVantail + largeurBarreaux) / (ecartBarreauxIdeal + largeurBarreaux)) - 1, single
    // precision: the bars of one leaf.
    static float Dorvik_Calcul_Nb_Barreaux(float visuelVantail, float ecartBarreauxIdeal, float largeurBarreaux);

    // The real gap of a sliding leaf of visible width `visuel`: nb bars and nb + 1 equal gaps,
    // rounded to 2 decimals. Single precision.
    static float Dorvik_Calcul_Ecart_Barreaux_Coulissants(float ecartBarreauxSouhaite, float largeurBarreaux, float visuel);

    // The real gap of a two-leaf gate, rounded to 2 decimals: the gap is first refined on the
    // wanted service leaf, then spread over the whole visible width. Single precision.
    static float Dorvik_Calcul_Ecart_Barreaux(float ecartBarreauxSouhaite, float largeurBarreaux, float visuelSouhaite,
                                              float largeurVisuelTotal);

    // The service leaf of a two-leaf gate from the width between the posts and the wanted width of
    // the service leaf: real gap (not rounded), bars of the service leaf and its passage width
    // (rounded to 1 decimal). Double precision.
    static OpenworkParameters Dorvik_Calcul_Largeur_Vantail_Service_Barreaux(
        double largeurEntrePoteaux, double largeurSouhaitee, double ecartBarreauxIdeal, double jeuPoteauGauche,
        double jeuPoteauDroite, bool vantailDeServiceGauche, double largeurMontant, double jeuMontantCentraux,
        double largeurBarreaux);

    // Height above its two ends, at xPositionFromCenter from the middle of a span of totalWidth, of
    // the circular arc of radius 8.647 over that span. Single precision; beyond the radius the
    // square root of a negative number gives not-a-number.
    static float GetDelta_E(float totalWidth, float xPositionFromCenter);

    // 8.647 squared, as the swing gates' arched tops use it.
    static constexpr float kArcRadiusSquared = 74.770615f;
};

}  // namespace Configurator
