#include "product/OpenworkLayout.h"

#include <cmath>
#include <string>

#include "geometry/SizeTools.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "product/Product.h"
#include "product/Rules.h"

namespace Configurator {

namespace {

constexpr float kMillimetres = 1000.0f;

}  // namespace

OpenworkHandler* OpenworkLayout::Find(Engine::SceneObject& element) {
    for (int i = 0; i < element.GetChildCount(); ++i)
        if (auto* handler = element.GetChild(i)->GetComponent<OpenworkHandler>()) return handler;
    return nullptr;
}

bool OpenworkLayout::Fit(OpenworkHandler& handler, const Configuration::Product& product, float width, float height) {
    Engine::SceneObject* self = handler.GetObject();
    if (!handler.templateElement.Get()) {
        const std::string code = self->name.substr(0, self->name.find('@'));
        handler.templateElement = product.parameters.templates.GetByID(code);
    }
    const Engine::SceneObject* bar = handler.templateElement.Get();
    if (!bar) {
        Engine::Log::Warning("Openwork " + self->name + ": no bar template, the bars stay as they are");
        return false;
    }
    const float barWidth = std::fabs(Quorvel::Tools::SizeTools::GetSize(bar, false).x);
    if (handler.ecartSouhaite <= 0.0f || barWidth <= 0.0f || width <= barWidth) {
        Engine::Log::Warning("Openwork " + self->name + ": no room or no wanted gap, the bars stay as they are");
        return false;
    }
    const float visible = width * kMillimetres;
    const float wanted = handler.ecartSouhaite * kMillimetres;
    const float barMm = barWidth * kMillimetres;
    const float count = Rules::Dorvik_Calcul_Nb_Barreaux(visible, wanted, barMm);
    if (!(count >= 1.0f)) {
        Engine::Log::Warning("Openwork " + self->name + ": the opening takes no bar, the bars stay as they are");
        return false;
    }
    const float gap = Rules::Dorvik_Calcul_Ecart_Barreaux_Coulissants(wanted, barMm, visible) / kMillimetres;
    handler.numberOfElements = static_cast<std::int32_t>(count);
    handler.offset = gap;
    handler.interval = gap;
    handler.length = height;
    handler.largeurZoneVantail = width;
    handler.UpdateOpenwork();
    return true;
}

}  // namespace Configurator
